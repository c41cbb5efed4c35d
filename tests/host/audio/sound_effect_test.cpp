// Sound effects: their files and faults, what they render to, the mixer's effect voices
// (several at once, three copies of one at most, the effects and master volumes) and the
// panning rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "host/audio.h"
#include "host/content.h"
#include "host/json.h"
#include "host/mixer.h"
#include "host/sfx.h"
#include "host/sound_effect.h"
#include "host/synth.h"

namespace {

// Checks sound effects from their JSON text to the mixed output. The first tests parse a text and
// look at the message or at the rendered samples. The mixing tests skip the files: they hand the
// mixer constant samples, so that an output value shows directly which voices and gains went into
// it. Voices move on as mix() is called, so the number of frames asked for sets the time. Volumes
// and the attached mixer are static state shared with other tests and must be put back after use.
std::optional<host::SoundEffect> parse(const std::string& text, host::ContentErrors& errors) {
  return host::SoundEffect::parse("audio/sfx/test.json", host::parseJson(text), errors);
}

float peak(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::abs(x));
  return p;
}

TEST(SoundEffectFile, FaultsNameFileLineAndField) {
  // The length cases miss the range on either side: 0 + 0 falls short of 0.01 seconds, and 1.5 + 1
  // = 2.5 exceeds 2. In the last case the floor of 200 lies above the starting 100, so a falling
  // slide would begin below it.
  struct Case {
    const char* text;
    const char* fault;
  } cases[] = {
      {"{\n\"wave\": \"bell\"}", "audio/sfx/test.json:2: wave: expected \"square\""},
      {"{\n\"volume\": 2}", "audio/sfx/test.json:2: volume: expected a number from 0 to 1"},
      {"{\"sustain\": 0,\n\"decay\": 0}", "audio/sfx/test.json:1: decay: attack + sustain + decay"},
      {"{\"sustain\": 1.5, \"decay\": 1}", "decay: attack + sustain + decay must come to 0.01 .. 2 seconds"},
      {"{\n\"change\": {\"at\": 0.1, \"factor\": 20}}", "audio/sfx/test.json:2: change.factor: expected a number"},
      {"{\n\"pitch\": 3}", "audio/sfx/test.json:2: pitch: unknown key"},
      {"{\"frequency\": 100, \"slide\": -2,\n\"minFrequency\": 200}", "test.json:2: minFrequency: must lie below"},
  };
  for (const Case& c : cases) {
    // A new list for each case, so that the first message belongs to this text.
    host::ContentErrors errors;
    EXPECT_FALSE(parse(c.text, errors)) << c.text;
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_NE(errors.messages()[0].find(c.fault), std::string::npos) << errors.messages()[0];
  }
}

TEST(SoundEffectFile, RendersItsLengthWithinBoundsAndTheSameEachTime) {
  host::ContentErrors errors;
  auto e = parse(R"({"wave": "noise", "volume": 0.9, "punch": 1, "sustain": 0.1, "decay": 0.2,
                     "frequency": 300, "noise": 0.5, "lowPass": 3000, "highPass": 80, "repeat": 0.1,
                     "change": {"at": 0.05, "factor": 2}, "vibratoDepth": 1, "vibratoSpeed": 8})",
                 errors);
  ASSERT_TRUE(e) << errors.messages()[0];
  const std::vector<float> a = e->render();
  // 0.1 of sustain and 0.2 of decay make 0.3 seconds, 14400 samples of one channel.
  EXPECT_EQ(a.size(), size_t(0.3 * host::Synth::kSampleRate));
  EXPECT_GT(peak(a), 0.1f);
  EXPECT_LE(peak(a), 1.0f);
  // Exact equality, with noise in the sound: its random values must start from the same state at
  // each render.
  EXPECT_EQ(a, e->render());
}

TEST(SoundEffectFile, ASlideBelowItsFloorEndsTheSoundEarlyAndSoftly) {
  host::ContentErrors errors;
  // The slide counts octaves a second: 800 to 200 Hz is two octaves, so -4 gets there in 0.5
  // seconds, half of the sustain asked for.
  auto e = parse(R"({"frequency": 800, "slide": -4, "minFrequency": 200, "sustain": 1, "decay": 0})", errors);
  ASSERT_TRUE(e);
  const std::vector<float> s = e->render();
  // 800 Hz falls to 200 Hz in half a second; the last 2 ms fade out.
  EXPECT_NEAR(double(s.size()) / host::Synth::kSampleRate, 0.5, 0.01);
  // A sound cut off without the fade could end at the full height of its wave, which is heard as a
  // click.
  EXPECT_LT(std::abs(s.back()), 0.05f);
}

class EffectMixing : public ::testing::Test {
 protected:
  EffectMixing() {
    mixer.addEffect("one", std::make_shared<host::Mixer::Samples>(4000, 0.25f));
    mixer.addEffect("two", std::make_shared<host::Mixer::Samples>(4000, 0.125f));
  }
  std::vector<float> block(size_t frames = 256) {
    std::vector<float> out(frames * 2, 0.0f);
    mixer.mix(out.data(), frames);
    return out;
  }
  host::Mixer mixer;
};

TEST_F(EffectMixing, TwoEffectsSoundTogetherEachAtItsGains) {
  ASSERT_TRUE(mixer.playEffect("one", 1, 0.5f));
  ASSERT_TRUE(mixer.playEffect("two", 0, 1));
  // A name that was never added is refused and takes no voice, as the count of 2 below confirms.
  EXPECT_FALSE(mixer.playEffect("three", 1, 1));
  const std::vector<float> out = block();
  EXPECT_EQ(mixer.effectVoiceCount(), 2u);
  // Index 20 is the left sample of frame 10, and 21 its right one. Both come to 0.25, by different
  // sums.
  EXPECT_FLOAT_EQ(out[20], 0.25f);                   // left: one only
  EXPECT_FLOAT_EQ(out[21], 0.25f * 0.5f + 0.125f);  // right: half of one, all of two
}

TEST_F(EffectMixing, AFourthCopyCutsTheOldestAndPlaysEndWithTheirSamples) {
  for (int i = 0; i < 4; ++i) {
    mixer.playEffect("one", 1, 1);
    // Mixing between the plays gives the copies different ages: at the fourth play the first is 30
    // frames old and the one to go.
    block(10);  // each copy starts a little later than the one before
  }
  block(200);  // the cut copy has faded out
  EXPECT_EQ(mixer.effectVoiceCount(), 3u);
  // Three copies of 0.25 are added up first and limited afterwards.
  EXPECT_FLOAT_EQ(block(1)[0], host::Synth::limit(0.75f));
  // Longer than what is left of any copy, so the voices must end by themselves.
  block(4000);
  EXPECT_EQ(mixer.effectVoiceCount(), 0u);
}

TEST_F(EffectMixing, VolumesScaleEveryPlayAndTheViewPansIt) {
  host::Mixer live;
  live.addEffect("one", std::make_shared<host::Mixer::Samples>(4000, 0.5f));
  host::Sfx::attach(&live);
  // The list of recent plays is static too; without this the last check could see names from
  // earlier tests.
  host::Sfx::clearRecent();
  host::Audio::setMasterVolume(0.5f);
  host::Audio::setEffectsVolume(0.5f);
  host::Sfx::playUi("one");
  std::vector<float> out(8, 0.0f);
  live.mix(out.data(), 4);
  // The sample of 0.5 times master 0.5 times effects 0.5 is 0.125, the same on both sides as an
  // interface sound has no place in the view.
  EXPECT_FLOAT_EQ(out[0], 0.5f * 0.25f);
  EXPECT_FLOAT_EQ(out[1], 0.5f * 0.25f);
  // Sfx was given the address of a local mixer, so it is detached before that goes out of scope.
  host::Sfx::attach(nullptr);
  host::Audio::setMasterVolume(1);
  host::Audio::setEffectsVolume(1);
  EXPECT_EQ(host::Sfx::recent(), std::vector<std::string>{"one"});
}

TEST(SfxPanning, CentredInTheMiddleToOneSideAtTheEdgeAndFadingBeyond) {
  // The view spans x from -2 to 22 and y from -1.75 to 11.75. A point two half-views from the
  // centre, along either axis, gets 0.35 * 0.5 = 0.175. To the right the left side is cut to 0.3
  // of that, the share full panning leaves, while straight up both sides stay equal.
  const host::Vec2 centre{10, 5}, half{12, 6.75f};
  struct Case {
    host::Vec2 at;
    float left, right;
  } cases[] = {
      {{10, 5}, 1, 1},                                      // the middle of the view
      {{22, 5}, 1 - host::Sfx::kMaxPan, 1},                 // its right edge
      {{-2, 5}, 1, 1 - host::Sfx::kMaxPan},                 // its left edge
      {{10, 11.75f}, 1, 1},                                 // its top edge: centred
      {{34, 5}, 0.35f * 0.5f * 0.3f, 0.35f * 0.5f},         // a view's width to the right
      {{58, 5}, 0, 0},                                      // far off: not heard
      {{10, 5 + 6.75f * 2}, 0.35f * 0.5f, 0.35f * 0.5f},  // a half-view above the top
  };
  for (const Case& c : cases) {
    const host::Sfx::Gains g = host::Sfx::gainsFor(c.at, centre, half);
    EXPECT_NEAR(g.left, c.left, 1e-5) << c.at.x << "," << c.at.y;
    EXPECT_NEAR(g.right, c.right, 1e-5) << c.at.x << "," << c.at.y;
  }
}

}  // namespace
