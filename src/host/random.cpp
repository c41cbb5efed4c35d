#include "host/random.h"

namespace host {
namespace {

// xoshiro256** seeded through splitmix64: fast, small state, the same sequence on every
// platform (unlike the standard distributions, whose algorithms are not fixed).
struct Generator {
  uint64_t s[4];
  void seed(uint64_t x) {
    for (auto& v : s) {
      x += 0x9E3779B97F4A7C15ull;
      uint64_t z = x;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      v = z ^ (z >> 31);
    }
  }
  static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t next() {
    uint64_t result = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
  }
};

Generator& gen() {
  static Generator g = [] {
    Generator x;
    x.seed(0);
    return x;
  }();
  return g;
}

}  // namespace

namespace {
uint64_t lastSeed = 0;
}

void Random::seed(uint64_t seed) {
  lastSeed = seed;
  gen().seed(seed);
}

uint64_t Random::seedValue() { return lastSeed; }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = uint64_t(int64_t(max) - int64_t(min));
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  uint64_t r;
  do {
    r = gen().next();
  } while (r >= limit);
  return int(int64_t(min) + int64_t(r % span));
}

float Random::Range(float min, float max) {
  // 24 random bits mapped onto [0, 1] with both ends reachable.
  double u = double(gen().next() >> 40) / double((1u << 24) - 1);
  return float(min + (double(max) - min) * u);
}

}  // namespace host
