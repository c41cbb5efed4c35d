// The frame readout's figures: mean, nearest-rank 99th percentile and largest.
#include "host/frame_stats.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <vector>

namespace {

// Feeds known samples to the static figures function, then drives whole frames and reads the text
// of report. A frame is begin, the work, a phase call after each stretch of work, and end; phase
// names the stretch that has just finished. In the small table the empty list gives zeros, and the
// unsorted {3, 1, 2} gives 3 as its percentile.
TEST(FrameStats, MeanPercentileAndLargest) {
  struct Case {
    std::vector<double> samples;
    double mean, p99, max;
  } cases[] = {
      {{}, 0, 0, 0},
      {{2}, 2, 2, 2},
      {{3, 1, 2}, 2, 3, 3},
  };
  for (const Case& c : cases) {
    const host::FrameStats::Figures f = host::FrameStats::figures(c.samples);
    EXPECT_DOUBLE_EQ(f.mean, c.mean);
    EXPECT_DOUBLE_EQ(f.p99, c.p99);
    EXPECT_DOUBLE_EQ(f.max, c.max);
  }
  // Of 200 frames, the two slowest are the 1 %: the percentile is the third slowest.
  std::vector<double> many(197, 1.0);
  // Nearest rank takes place 198 of 200 in ascending order, the first after the 197 ones.
  many.insert(many.end(), {5.0, 9.0, 10.0});
  const host::FrameStats::Figures f = host::FrameStats::figures(many);
  EXPECT_DOUBLE_EQ(f.p99, 5.0);
  EXPECT_DOUBLE_EQ(f.max, 10.0);
  EXPECT_DOUBLE_EQ(f.mean, (197 + 24) / 200.0);
}

TEST(FrameStats, ReportsOnlyThePhasesARunHad) {
  host::FrameStats s;
  EXPECT_EQ(s.report(), "");
  for (int i = 0; i < 3; ++i) {
    s.begin();
    s.phase(host::FrameStats::Simulate);
    s.end();
  }
  const std::string r = s.report();
  EXPECT_NE(r.find("over 3 frames"), std::string::npos) << r;
  EXPECT_EQ(r.find("present"), std::string::npos) << r;
  EXPECT_EQ(s.frames(), 3u);
}

// A phase that sleeps is wall time but hardly CPU; one that computes is both.
TEST(FrameStats, TheCpuReadoutLeavesOutTheWaiting) {
  host::FrameStats s;
  for (int i = 0; i < 3; ++i) {
    s.begin();
    // volatile keeps the compiler from dropping the loop, which has to use real CPU time.
    volatile double x = 0;
    for (int k = 0; k < 2000000; ++k) x = x + 1e-9 * k;
    s.phase(host::FrameStats::Simulate);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    s.phase(host::FrameStats::Present);
    s.end();
  }
  const std::string r = s.report();
  const size_t cpu = r.find("main thread's CPU time");
  ASSERT_NE(cpu, std::string::npos) << r;
  // Relies on the report's columns: the number is read from the 8 characters that start 12 after
  // the match. Passing cpu as from skips the wall-time figures, which come first.
  auto meanOf = [&](size_t from, const char* name) {
    const size_t at = r.find(name, from);
    return std::stod(r.substr(at + 12, 8));
  };
  EXPECT_GT(meanOf(0, "  present "), 15.0) << r;
  EXPECT_LT(meanOf(cpu, "  present "), 5.0) << r;
  EXPECT_GT(meanOf(cpu, "  simulate "), 0.0) << r;
}

}  // namespace
