/*
 * Checks that host::Random::Range keeps integers below the upper bound while floats may reach it,
 * that draws come near both ends, and that reseeding repeats a draw.
 */
#include <gtest/gtest.h>

#include <set>

#include "host/random.h"

TEST(Random, RangesAndRepeatability) {
  host::Random::seed(42);
  std::set<int> seen;
  // Starts inverted, so the draws alone decide both extremes.
  float lo = 1, hi = 0;
  for (int i = 0; i < 4000; ++i) {
    int v = host::Random::Range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    seen.insert(v);
    float f = host::Random::Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(host::Random::Range(3, 3), 3);  // an empty range gives its minimum

  host::Random::seed(7);
  int a = host::Random::Range(0, 1000000);
  host::Random::seed(7);
  EXPECT_EQ(host::Random::Range(0, 1000000), a);
}
