// Every sound effect the game plays renders to a short buffer that can be heard. With
// GRIDKEEP_WAV_DIR set, each one is also written there as NAME.wav (16-bit mono), with a
// line of its length and peak, so the set can be listened to:
//
//   GRIDKEEP_WAV_DIR=/tmp/sfx ./build/gridkeep_tests --gtest_filter='EverySound*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/content.h"
#include "host/sound_effect.h"
#include "host/synth.h"
#include "sound/sounds.h"
#include "support/game_fixture.h"

namespace {

void writeWav(const std::string& path, const std::vector<float>& mono) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = uint32_t(mono.size() * 2);
  f.write("RIFF", 4);
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(host::Synth::kSampleRate);
  u32(host::Synth::kSampleRate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  for (float s : mono) u16(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
}

TEST(EverySound, RendersAudiblyWithinTwoSeconds) {
  const host::Content& content = realContent();
  const char* dir = std::getenv("GRIDKEEP_WAV_DIR");
  for (std::string_view name : sound::kAll) {
    const std::string file = std::string(host::SoundEffect::kFolder) + std::string(name) + ".json";
    const host::Json* doc = content.data(file);
    ASSERT_NE(doc, nullptr) << file;
    host::ContentErrors errors;
    std::optional<host::SoundEffect> e = host::SoundEffect::parse(file, *doc, errors);
    ASSERT_TRUE(e) << errors.messages().front();
    const std::vector<float> s = e->render();
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::abs(x));
    const double seconds = double(s.size()) / host::Synth::kSampleRate;
    EXPECT_GT(peak, 0.05f) << name << " is too quiet to hear";
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_GT(seconds, 0.02) << name;
    EXPECT_LE(seconds, host::SoundEffect::kMaxSeconds) << name;
    if (dir) {
      writeWav(std::string(dir) + "/" + std::string(name) + ".wav", s);
      std::printf("%-18s %5.0f ms  peak %.2f (%.1f dBFS)\n", std::string(name).c_str(), seconds * 1000, peak,
                  20 * std::log10(peak));
    }
  }
}

}  // namespace
