// The mixer: what the World's AudioSources play, at their effective volume, until they stop.
#include <gtest/gtest.h>

#include <cmath>

#include "host/audio.h"
#include "host/audio_source.h"
#include "host/mixer.h"
#include "host/scene_object.h"
#include "host/synth.h"
#include "support/game_fixture.h"

namespace {

constexpr size_t kBlock = 1024;  // frames of one device callback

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
  for (size_t f = 0; f < 150; ++f) EXPECT_FLOAT_EQ(out[f * 2], float((1000 + f) % 100) / 200.0f) << f;

  source("audio/steady.json", 1, false);
  mixer.update(*world);
  out = block(kBlock);
  // The steady clip is 100 frames long: after them only the looping ramp sounds.
  for (size_t f = 100; f < 150; ++f) EXPECT_FLOAT_EQ(out[f * 2], float((1150 + f) % 100) / 200.0f) << f;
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

}  // namespace
