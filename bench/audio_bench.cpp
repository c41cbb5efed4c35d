// The music: rendering the level theme whole (once, when a level first plays it), and one
// device callback of the mixer (what the audio thread costs every 21 ms); every sound
// effect rendered (once, on a worker thread, when the device opens), and a callback with
// a busy fight's effects on top of the music.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_content.h"
#include "host/mixer.h"
#include "host/music_clip.h"
#include "host/sound_effect.h"
#include "host/synth.h"

namespace {

std::optional<host::MusicClip> levelTheme() {
  host::ContentErrors errors;
  const host::Json* json = benchContent().data("audio/level_theme.json");
  return json ? host::MusicClip::parse("audio/level_theme.json", *json, errors) : std::nullopt;
}

void BM_RenderLevelTheme(benchmark::State& state) {
  auto clip = levelTheme();
  if (!clip) {
    state.SkipWithError("no audio/level_theme.json");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(host::Synth::render(*clip).data());
}
BENCHMARK(BM_RenderLevelTheme)->Unit(benchmark::kMillisecond);

void BM_MixerCallback1024(benchmark::State& state) {
  host::Mixer mixer;
  // The level's music and two other sources, as a level with sound effects would have.
  const std::vector<host::Mixer::Source> sources = {{1, "audio/level_theme.json", 0.3f, true},
                                                    {2, "audio/menu_theme.json", 0.2f, true},
                                                    {3, "audio/level_theme.json", 0.1f, true}};
  mixer.update(&benchContent(), sources);  // starts rendering the clips
  mixer.finishRendering();
  mixer.update(&benchContent(), sources);
  std::vector<float> out(1024 * 2);
  mixer.mix(out.data(), 1024);
  for (auto _ : state) {
    mixer.mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixerCallback1024);

void BM_RenderEverySoundEffect(benchmark::State& state) {
  std::vector<host::SoundEffect> effects;
  for (const auto& [path, json] : benchContent().dataFiles()) {
    host::ContentErrors errors;
    if (path.rfind(host::SoundEffect::kFolder, 0) != 0) continue;
    if (auto e = host::SoundEffect::parse(path, json, errors)) effects.push_back(std::move(*e));
  }
  for (auto _ : state)
    for (const host::SoundEffect& e : effects) benchmark::DoNotOptimize(e.render().data());
  state.counters["effects"] = double(effects.size());
}
BENCHMARK(BM_RenderEverySoundEffect)->Unit(benchmark::kMillisecond);

void BM_MixerCallbackWithEffects(benchmark::State& state) {
  host::Mixer mixer;
  const std::vector<host::Mixer::Source> music = {{1, "audio/level_theme.json", 0.3f, true}};
  mixer.update(&benchContent(), music);
  mixer.loadEffects(benchContent());
  mixer.finishRendering();
  mixer.update(&benchContent(), music);
  std::vector<float> out(1024 * 2);
  const char* fight[] = {"swing_sword", "enemy_hit", "explosion", "coin", "boss_shot", "jump"};
  for (auto _ : state) {
    // Twelve effects start every callback, two of each: the voices stay full.
    for (const char* name : fight) mixer.playEffect(name, 0.8f, 0.6f), mixer.playEffect(name, 0.4f, 0.9f);
    mixer.mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixerCallbackWithEffects);

}  // namespace
