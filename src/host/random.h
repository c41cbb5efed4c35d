// The one seedable random generator of the game. Every draw goes through it, so a run can
// be repeated from its seed.
#pragma once

#include <cstdint>

namespace host {

class Random {
 public:
  static void seed(uint64_t seed);
  // The value the generator was last seeded with (what `--seed` repeats).
  static uint64_t seedValue();
  // Uniform integer in [min, max); returns min when max <= min.
  static int Range(int min, int max);
  // Uniform float in [min, max], both ends included.
  static float Range(float min, float max);
};

}  // namespace host
