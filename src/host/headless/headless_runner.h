// The headless back-end: no window and no audio; frames of exactly 1/60 s, so runs repeat
// exactly; input from a script.
#pragma once

#include <cstdint>

#include "host/input.h"
#include "host/touch_input.h"
#include "host/world.h"

namespace host {

class FrameStats;

class HeadlessRunner {
 public:
  static constexpr double kFrameTime = 1.0 / 60.0;

  HeadlessRunner(World& world, InputScript* script, FrameStats* stats = nullptr)
      : world_(world), script_(script), stats_(stats) {}
  void runFrames(uint64_t count);

 private:
  World& world_;
  InputScript* script_;
  FrameStats* stats_;  // the simulation's time a frame, when asked for
  TouchInput touches_;  // the script's touches, on the window size Display reports
};

}  // namespace host
