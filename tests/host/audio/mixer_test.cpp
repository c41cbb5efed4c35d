// The mixer: what the World's AudioSources play, at their effective volume, until they stop.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "host/audio.h"
#include "host/audio_source.h"
#include "host/mixer.h"
#include "host/music_clip.h"
#include "host/scene_object.h"
#include "host/synth.h"
#include "support/game_fixture.h"

namespace {

constexpr size_t kBlock = 1024;  // frames of one device callback
// Clips are kept as 16-bit samples: a played sample is within half a step of the float.
constexpr float kQuantum = 0.5f / 32767 + 1e-7f;

class MixerTest : public GameFixture {
 protected:
  MixerTest() {
    // A clip of 100 frames: a steady 0.5, and a ramp to tell positions apart.
    auto steady = std::make_shared<host::Mixer::Samples>(200, 0.5f);
    auto ramp = std::make_shared<host::Mixer::Samples>();
    for (int f = 0; f < 100; ++f) ramp->insert(ramp->end(), {f / 200.0f, f / 200.0f});
    mixer.addClip("audio/steady.json", steady);
    mixer.addClip("audio/ramp.json", ramp);
    finish();
    makeWorld();
  }
  ~MixerTest() override { host::Audio::setMasterVolume(1); }

  host::AudioSource& source(const std::string& clip, float volume, bool loop) {
    host::SceneObject* o = world->createObject("Music");
    auto* a = o->addComponent<host::AudioSource>();
    a->clip = clip;
    a->volume = volume;
    a->loop = loop;
    a->play();
    return *a;
  }
  std::vector<float> block(size_t frames = kBlock) {
    std::vector<float> out(frames * 2, 1.0f);
    mixer.mix(out.data(), frames);
    return out;
  }

  host::Mixer mixer;
};

TEST_F(MixerTest, PlaysAtTheEffectiveVolumeAfterAShortRamp) {
  host::Audio::setMasterVolume(0.8f);
  host::AudioSource& music = source("audio/steady.json", 0.5f, true);
  mixer.update(*world);
  std::vector<float> out = block();
  EXPECT_LT(out[0], 0.01f);  // fades in: no click
  const float want = 0.5f * music.effectiveVolume();
  EXPECT_NEAR(out[kBlock * 2 - 1], want, 1e-5);
  EXPECT_NEAR(out[kBlock * 2 - 2], want, 1e-5);

  // A new volume is reached over 10 ms, not at once.
  host::Audio::setMasterVolume(0.4f);
  mixer.update(*world);
  out = block();
  EXPECT_GT(out[0], 0.5f * music.effectiveVolume());
  EXPECT_NEAR(out[kBlock * 2 - 1], 0.5f * music.effectiveVolume(), 1e-5);
}

TEST_F(MixerTest, FadesOutAndDropsASourceThatStops) {
  host::AudioSource& music = source("audio/steady.json", 1, true);
  source("audio/steady.json", 0.2f, true).object().setActive(false);  // an inactive object stays silent
  mixer.update(*world);
  block();
  EXPECT_EQ(mixer.voiceCount(), 1u);
  music.stop();
  mixer.update(*world);
  const std::vector<float> out = block();
  EXPECT_GT(out[0], 0.4f);  // fading, not cut
  EXPECT_EQ(out[kBlock * 2 - 1], 0.0f);
  EXPECT_EQ(mixer.voiceCount(), 0u);
  EXPECT_EQ(block()[0], 0.0f);
}

TEST_F(MixerTest, LoopsWrapAndOneShotsEnd) {
  source("audio/ramp.json", 1, true);
  mixer.update(*world);
  block(1000);  // past the fade-in
  std::vector<float> out = block(150);
  for (size_t f = 0; f < 150; ++f) EXPECT_NEAR(out[f * 2], float((1000 + f) % 100) / 200.0f, kQuantum) << f;

  source("audio/steady.json", 1, false);
  mixer.update(*world);
  out = block(kBlock);
  // The steady clip is 100 frames long: after them only the looping ramp sounds.
  for (size_t f = 100; f < 150; ++f) EXPECT_NEAR(out[f * 2], float((1150 + f) % 100) / 200.0f, kQuantum) << f;
}

TEST_F(MixerTest, RendersAContentClipWhenFirstPlayed) {
  errors = {};
  content->addDataText("audio/tune.json", R"({"bpm": 240, "tracks": [{"instrument": "triangle", "notes": "A4 4"}]})",
                       errors);
  ASSERT_TRUE(errors.empty());
  EXPECT_FALSE(mixer.hasClip("audio/tune.json"));
  // Silent (the menu's music at volume 0): not rendered until it can be heard.
  host::AudioSource& tune = source("audio/tune.json", 0, true);
  mixer.update(*world);
  mixer.finishRendering();
  EXPECT_FALSE(mixer.hasClip("audio/tune.json"));
  tune.volume = 1;
  source("audio/missing.json", 1, true);
  mixer.update(*world);
  mixer.finishRendering();
  EXPECT_TRUE(mixer.hasClip("audio/tune.json"));
  mixer.update(*world);
  bool sound = false;
  for (float x : block()) sound = sound || std::fabs(x) > 0.01f;
  EXPECT_TRUE(sound);
  EXPECT_EQ(mixer.voiceCount(), 1u);  // the missing clip is silent, and logged
  bool logged = false;
  for (const auto& line : host::Log::lines()) logged = logged || line.find("audio/missing.json") != std::string::npos;
  EXPECT_TRUE(logged);
}

// Kept as 16-bit samples, a clip sounds as its floats did: after the fade-in every frame the
// mixer plays is the synthesiser's sample, limited as before, within half a 16-bit step.
TEST_F(MixerTest, AContentClipPlaysTheSynthesisersSamples) {
  errors = {};
  const char* tune = R"({"bpm": 150, "tracks": [
    {"instrument": "pulse", "duty": 0.25, "volume": 0.5, "pan": -0.4, "vibrato": 0.3, "notes": "A4 4, C5 2, E5 2, r 2, G4 6"},
    {"instrument": "triangle", "volume": 0.6, "notes": "A2 8, E2 8"},
    {"instrument": "noise", "volume": 0.5, "pan": 0.5, "notes": "K 4, H 2, H 2, S 4, O 4"}]})";
  content->addDataText("audio/tune.json", tune, errors);
  ASSERT_TRUE(errors.empty());
  std::optional<host::MusicClip> clip = host::MusicClip::parse("audio/tune.json", *content->data("audio/tune.json"), errors);
  ASSERT_TRUE(clip);
  const std::vector<float> floats = host::Synth::render(*clip);
  const size_t length = floats.size() / 2;
  ASSERT_GT(length, 3 * kBlock);

  const size_t before = mixer.clipBytes();  // the fixture's two clips
  source("audio/tune.json", 1, true);
  mixer.update(*world);
  mixer.finishRendering();
  mixer.update(*world);
  EXPECT_EQ(mixer.clipBytes() - before, floats.size() * sizeof(int16_t));  // half of what the floats took
  const size_t ramp = size_t(host::Mixer::kRampSeconds * host::Synth::kSampleRate) + 1;
  size_t played = 0, worst = 0;
  float worstError = 0;
  for (int b = 0; b < 3 * int(length / kBlock) + 2; ++b) {  // three loops and a little
    const std::vector<float> out = block();
    for (size_t f = 0; f < kBlock; ++f, ++played) {
      if (played < ramp) continue;
      const size_t at = played % length;
      for (int c = 0; c < 2; ++c) {
        const float error = std::fabs(out[f * 2 + c] - host::Synth::limit(floats[at * 2 + c]));
        if (error > worstError) worstError = error, worst = played;
      }
    }
  }
  EXPECT_LE(worstError, kQuantum) << "at frame " << worst;
}

// A scene load that leaves no AudioSource naming a clip drops it; its memory is freed once
// the audio thread has played a block without it, and a later source renders it again.
// Clips added by hand are kept: there is nothing to render them again from.
TEST_F(MixerTest, ClipsNoSceneNamesAreDroppedAndRenderedAgainWhenNeeded) {
  errors = {};
  content->addDataText("audio/tune.json", R"({"bpm": 240, "tracks": [{"instrument": "triangle", "notes": "A4 4"}]})",
                       errors);
  ASSERT_TRUE(errors.empty());
  host::AudioSource& tune = source("audio/tune.json", 1, true);
  source("audio/steady.json", 1, true);
  mixer.update(*world);
  mixer.finishRendering();
  mixer.update(*world);
  ASSERT_TRUE(mixer.hasClip("audio/tune.json"));
  block();
  EXPECT_EQ(mixer.voiceCount(), 2u);

  world->destroyImmediate(tune.object().handle());  // the scene that named it is gone
  mixer.update(*world);
  EXPECT_FALSE(mixer.hasClip("audio/tune.json"));
  EXPECT_TRUE(mixer.hasClip("audio/steady.json")) << "named by a source still";
  EXPECT_TRUE(mixer.hasClip("audio/ramp.json")) << "added by hand: kept";
  EXPECT_EQ(mixer.retiredClips(), 1u) << "the audio thread may still play it";
  mixer.update(*world);
  EXPECT_EQ(mixer.retiredClips(), 1u) << "not freed before mix() has let go of it";
  block();  // takes the snapshot without it; its voice fades out within the block
  EXPECT_EQ(mixer.voiceCount(), 1u);
  mixer.update(*world);
  EXPECT_EQ(mixer.retiredClips(), 0u);

  source("audio/tune.json", 1, true);  // a later scene plays it again
  mixer.update(*world);
  mixer.finishRendering();
  mixer.update(*world);
  EXPECT_TRUE(mixer.hasClip("audio/tune.json"));
  block();
  EXPECT_EQ(mixer.voiceCount(), 2u);
}

}  // namespace
