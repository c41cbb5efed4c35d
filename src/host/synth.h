// Turns a music clip into samples: 48 kHz interleaved stereo, the same samples every time
// for the same clip (no threads, no clock). Pulses are band-limited with polyBLEP edges,
// triangles are left naive (their overtones fall fast), drums are shaped noise and a swept
// sine. The sum of the tracks goes through a soft limiter, so no sample leaves [-1, 1].
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/music_clip.h"

namespace host {

class Synth {
 public:
  static constexpr int kSampleRate = 48000;  // frames a second
  static constexpr int kChannels = 2;        // left, right

  // The frames the clip's notes fill: one pass of a looping clip.
  static size_t lengthInFrames(const MusicClip& clip);
  // The whole clip as L, R floats. A looping clip is exactly one loop long, its last notes'
  // release wrapped round onto the start so the loop joins without a gap; any other clip
  // ends once its last release has died away.
  static std::vector<float> render(const MusicClip& clip);
  static std::vector<int16_t> toInt16(const std::vector<float>& samples);
  // The master limiter: unchanged up to 0.7, then bending smoothly towards 1.
  static float limit(float x);
};

}  // namespace host
