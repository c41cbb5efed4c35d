/*
 * Times the phases of each frame, in wall time and in the thread's CPU time, and sums up the run
 * as a table. Each frame calls begin(), then phase() as each phase finishes, then end(), all on
 * one thread because the CPU clock is the calling thread's own. Every frame adds a sample to every
 * phase, 0 if it did not run, so the means are per frame.
 */
#include "host/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace host {

double FrameStats::threadCpuMs() {
#ifdef CLOCK_THREAD_CPUTIME_ID
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
#endif
  // Marks a missing clock; phase() then books no CPU time.
  return -1;
}

void FrameStats::begin() {
  current_.fill(0);
  cpuCurrent_.fill(0);
  mark_ = Clock::now();
  cpuMark_ = threadCpuMs();
}

void FrameStats::phase(Phase p) {
  const Clock::time_point now = Clock::now();
  // Added, not assigned, so a phase may run more than once in a frame.
  current_[p] += std::chrono::duration<double, std::milli>(now - mark_).count();
  // Reuses the same reading, so no wall time falls between two phases.
  mark_ = now;
  const double cpu = threadCpuMs();
  if (cpu >= 0 && cpuMark_ >= 0) cpuCurrent_[p] += cpu - cpuMark_;
  cpuMark_ = cpu;
}

void FrameStats::end() {
  // The frame's total is the sum of its phases; time after the last phase() is not in it.
  double total = 0, cpuTotal = 0;
  for (int p = 0; p < kPhases; ++p) {
    samples_[size_t(p)].push_back(current_[size_t(p)]);
    cpuSamples_[size_t(p)].push_back(cpuCurrent_[size_t(p)]);
    total += current_[size_t(p)];
    cpuTotal += cpuCurrent_[size_t(p)];
  }
  totals_.push_back(total);
  cpuTotals_.push_back(cpuTotal);
}

// Takes a copy, because sorting must not disturb the stored order.
FrameStats::Figures FrameStats::figures(std::vector<double> samples) {
  Figures f;
  if (samples.empty()) return f;
  std::sort(samples.begin(), samples.end());
  double sum = 0;
  for (double s : samples) sum += s;
  f.mean = sum / double(samples.size());
  // The nearest-rank 99th percentile: the smallest sample at or above 99 % of them.
  const size_t rank = size_t(std::ceil(0.99 * double(samples.size())));
  // With 150 samples the rank is ceil(148.5) = 149, so index 148, the second largest; below 100
  // samples it is the largest.
  f.p99 = samples[std::max<size_t>(rank, 1) - 1];
  f.max = samples.back();
  return f;
}

std::string FrameStats::report() const {
  if (totals_.empty()) return "";
  std::string out;
  char line[128];
  std::snprintf(line, sizeof line, "frame stats over %zu frames (ms: mean, 99th percentile, largest)\n",
                totals_.size());
  out += line;
  auto row = [&](const char* name, const std::vector<double>& s) {
    const Figures f = figures(s);
    std::snprintf(line, sizeof line, "  %-9s %7.3f %7.3f %7.3f\n", name, f.mean, f.p99, f.max);
    out += line;
  };
  for (int p = 0; p < kPhases; ++p)  // a phase the run never had (headless: all but the simulation) is left out
    if (figures(samples_[size_t(p)]).max > 0) row(kNames[size_t(p)], samples_[size_t(p)]);
  row("frame", totals_);
  // Without a CPU clock all these samples are 0 and the second table is left out.
  if (figures(cpuTotals_).max > 0) {
    out += "main thread's CPU time (ms: mean, 99th percentile, largest)\n";
    // Rows are chosen by wall time here too, so both tables list the same phases.
    for (int p = 0; p < kPhases; ++p)
      if (figures(samples_[size_t(p)]).max > 0) row(kNames[size_t(p)], cpuSamples_[size_t(p)]);
    row("frame", cpuTotals_);
  }
  return out;
}

}  // namespace host
