// The synthesiser: the same samples every time, none outside [-1, 1], and loops that join.
#include <gtest/gtest.h>

#include <cmath>

#include "host/json.h"
#include "host/music_clip.h"
#include "host/synth.h"
#include "support/game_fixture.h"

namespace {

host::MusicClip clipOf(const std::string& text) {
  host::ContentErrors errors;
  auto clip = host::MusicClip::parse("audio/test.json", host::parseJson(text), errors);
  EXPECT_TRUE(clip) << (errors.empty() ? "" : errors.messages()[0]);
  return clip ? *clip : host::MusicClip{};
}

// Every instrument at full volume, chords stacked: far too loud before the limiter.
const char* const kLoud = R"({"bpm": 140, "tracks": [
  {"instrument": "pulse", "duty": 0.125, "volume": 1, "notes": "A4 4, C5 4, E5 4, A5 4"},
  {"instrument": "pulse", "duty": 0.5, "volume": 1, "vibrato": 0.5, "notes": "E5 8, G5 8"},
  {"instrument": "triangle", "volume": 1, "notes": "A2 2, A3 2"},
  {"instrument": "noise", "volume": 1, "notes": "K 2, H 2, S 2, O 2"}]})";

TEST(Synth, RendersTheSameSamplesEveryTime) {
  const host::MusicClip clip = clipOf(kLoud);
  const std::vector<float> a = host::Synth::render(clip), b = host::Synth::render(clip);
  ASSERT_EQ(a.size(), host::Synth::lengthInFrames(clip) * 2);
  EXPECT_TRUE(a == b);
}

TEST(Synth, TheLimiterKeepsEverySampleWithinRange) {
  const std::vector<float> s = host::Synth::render(clipOf(kLoud));
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.9f);  // it was loud: the limiter bent it, it did not mute it
  EXPECT_EQ(host::Synth::limit(0.5f), 0.5f);
  EXPECT_LE(host::Synth::limit(50.0f), 1.0f);
  EXPECT_GE(host::Synth::limit(-50.0f), -1.0f);
}

// The largest jump between neighbouring frames of one channel.
float largestStep(const std::vector<float>& s, size_t from, size_t to) {
  float most = 0;
  for (size_t f = from + 1; f < to; ++f)
    for (int c = 0; c < 2; ++c) most = std::max(most, std::fabs(s[f * 2 + c] - s[(f - 1) * 2 + c]));
  return most;
}

TEST(Synth, ALoopJoinsWithoutAGap) {
  // The last note is held to the very end with a long release: its tail must carry on
  // at the start, not stop dead at the loop point.
  const host::MusicClip clip = clipOf(R"({"bpm": 120, "loop": true, "tracks": [
    {"instrument": "triangle", "volume": 0.8,
     "envelope": {"attack": 0.02, "decay": 0, "sustain": 1, "release": 0.3}, "notes": "A3 8, E3 8"}]})");
  const std::vector<float> s = host::Synth::render(clip);
  const size_t frames = s.size() / 2;
  const float inside = largestStep(s, 0, frames);
  for (int c = 0; c < 2; ++c) {
    EXPECT_GT(std::fabs(s[(frames - 1) * 2 + c]), 0.2f);  // still sounding at the end
    EXPECT_LE(std::fabs(s[c] - s[(frames - 1) * 2 + c]), inside * 1.5f) << "channel " << c;
  }
}

TEST(Synth, TheRealThemesStayCentredAndJoinTheirLoops) {
  for (const char* theme : {"audio/level_theme.json", "audio/menu_theme.json"}) {
    host::ContentErrors errors;
    auto clip = host::MusicClip::parse(theme, *realContent().data(theme), errors);
    ASSERT_TRUE(clip) << theme;
    const std::vector<float> s = host::Synth::render(*clip);
    const size_t frames = s.size() / 2;
    double sum[2] = {0, 0}, squares = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      ASSERT_LE(std::fabs(s[i]), 1.0f) << theme;
      sum[i % 2] += s[i];
      squares += double(s[i]) * s[i];
    }
    const double rms = std::sqrt(squares / double(s.size()));
    EXPECT_GT(rms, 0.1) << theme;  // audible, not a whisper
    EXPECT_LT(rms, 0.4) << theme;  // and not a wall
    for (double total : sum) EXPECT_LT(std::fabs(total / double(frames)), 0.005) << theme;  // no DC offset
    const float inside = largestStep(s, 0, frames);
    for (int c = 0; c < 2; ++c) EXPECT_LE(std::fabs(s[c] - s[(frames - 1) * 2 + c]), inside) << theme;
  }
}

}  // namespace
