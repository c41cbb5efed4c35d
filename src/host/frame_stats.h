// A readout of where a window frame's time goes: the simulation, building the draw list,
// drawing and presenting, each a frame's wall time on the main thread, and the same again as
// the main thread's CPU time (a present that waits for the display server is wall time, not
// CPU). At the end of a run `report()` gives each phase's mean, 99th percentile and largest,
// and the same for the whole frame (the four together), in milliseconds.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace host {

class FrameStats {
 public:
  enum Phase { Simulate, Build, Draw, Present, kPhases };
  static constexpr std::array<const char*, kPhases> kNames = {"simulate", "build", "draw", "present"};

  // Marks the start of a frame; each phase() then closes the time since the last mark.
  void begin();
  void phase(Phase p);
  // Closes the frame: its phases become one sample each.
  void end();

  size_t frames() const { return totals_.size(); }
  // One line a phase and one for the whole frame; "" when no frame was recorded.
  std::string report() const;

  struct Figures {
    double mean = 0, p99 = 0, max = 0;  // milliseconds
  };
  static Figures figures(std::vector<double> samples);

 private:
  using Clock = std::chrono::steady_clock;
  static double threadCpuMs();  // the calling thread's CPU time; a negative value where unknown
  Clock::time_point mark_;
  double cpuMark_ = 0;
  std::array<double, kPhases> current_{}, cpuCurrent_{};
  std::array<std::vector<double>, kPhases> samples_, cpuSamples_;
  std::vector<double> totals_, cpuTotals_;
};

}  // namespace host
