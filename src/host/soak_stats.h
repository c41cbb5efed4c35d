// The long-run readout of a headless run (--soak-stats N): every N frames one line with the
// frame, the scene, the live objects, routines and delayed calls, and the resident memory,
// and a look at every object's position for values that are not finite. Tools that play the
// game for hours read these lines to see what grows.
#pragma once

#include <cstdint>
#include <string>

namespace host {

class World;

class SoakStats {
 public:
  // One line, "soak: frame F scene S load L objects O routines R delayed D rss KB kB", followed by
  // a "soak: non-finite position: ..." line for each object (at most a few) whose world
  // position is NaN or infinite.
  std::string sample(const World& world);
  // Objects found with a non-finite position over every sample so far.
  uint64_t nonFiniteSeen() const { return nonFinite_; }
  // The process's resident memory in kB (0 where the system does not tell).
  static uint64_t residentKb();

 private:
  uint64_t nonFinite_ = 0;
};

}  // namespace host
