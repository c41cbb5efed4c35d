// Fingers on a touch screen into host::Input: each finger takes a touch slot for as long as
// it is down (the first finger down while the primary slot is free becomes the primary
// touch, see kTouchSlots), and every touch that goes down gets the platform's click count:
// a touch within the double-click interval and radius of the last one counts one more, as
// a mouse's second click does. Shared by the window back-end (SDL's finger events) and the
// headless back-end (the script's touch lines), so both fill Input the same way.
#pragma once

#include <array>
#include <cstdint>

#include "host/input.h"
#include "host/math.h"

namespace host {

class TouchInput {
 public:
  static constexpr double kDoubleClickSeconds = 0.5;  // the platform's default double-click interval
  static constexpr float kDoubleClickRadius = 32;     // window pixels a second touch may land off the first

  void setDoubleClick(double seconds, float radius) {
    doubleClickSeconds_ = seconds;
    doubleClickRadius_ = radius;
  }

  // A finger went down, moved or went up at `at` (window pixels from the lower-left corner,
  // y up); `seconds` is the platform's clock (real time). A finger that finds no free slot,
  // or moves or lifts without being down, is ignored. The slot a finger took, or -1.
  int down(int64_t finger, Vec2 at, double seconds, Input& in);
  int move(int64_t finger, Vec2 at, Input& in);
  int up(int64_t finger, Vec2 at, Input& in);
  // Every finger up (the window lost the touch screen).
  void liftAll(Input& in);
  int fingersDown() const;

 private:
  struct Finger {
    bool down = false;
    int64_t id = 0;
  };
  int slotOf(int64_t finger) const;
  static void place(Input& in, int slot, Vec2 at);

  std::array<Finger, kTouchSlots> slots_{};
  double doubleClickSeconds_ = kDoubleClickSeconds;
  float doubleClickRadius_ = kDoubleClickRadius;
  bool anyDownYet_ = false;
  double lastDownSeconds_ = 0;
  Vec2 lastDownAt_;
  int clicks_ = 0;
};

}  // namespace host
