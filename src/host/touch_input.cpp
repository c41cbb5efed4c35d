/*
 * Keeps a table of which finger holds which slot and writes its position and press into Input. A
 * finger must come through down() before move() or up() has an effect, and its slot stays taken
 * until up() or liftAll(). The click count is shared by all fingers, not kept per slot.
 */
#include "host/touch_input.h"

#include <cmath>

namespace host {

int TouchInput::slotOf(int64_t finger) const {
  for (int i = 0; i < kTouchSlots; ++i)
    if (slots_[size_t(i)].down && slots_[size_t(i)].id == finger) return i;
  return -1;
}

void TouchInput::place(Input& in, int slot, Vec2 at) {
  const std::string base = touchPositionControl(slot);
  in.setValue(base + "/x", at.x);
  in.setValue(base + "/y", at.y);
}

int TouchInput::down(int64_t finger, Vec2 at, double seconds, Input& in) {
  // A repeated down of a held finger only moves it: no new press, no click counted.
  if (slotOf(finger) >= 0) return move(finger, at, in);
  int slot = -1;
  for (int i = 0; i < kTouchSlots && slot < 0; ++i)
    if (!slots_[size_t(i)].down) slot = i;
  if (slot < 0) return -1;
  const Vec2 d = at - lastDownAt_;
  // Each down is measured from the one before, so with a 0.5 s interval downs at 0, 0.4 and 0.8 s
  // on one spot count 1, 2, 3.
  const bool again = anyDownYet_ && seconds - lastDownSeconds_ <= doubleClickSeconds_ &&
                     std::sqrt(sqrMagnitude(d)) <= doubleClickRadius_;
  clicks_ = again ? clicks_ + 1 : 1;
  anyDownYet_ = true;
  lastDownSeconds_ = seconds;
  lastDownAt_ = at;
  slots_[size_t(slot)] = {true, finger};
  place(in, slot, at);
  in.pressWithClicks(touchPressControl(slot), clicks_);
  return slot;
}

int TouchInput::move(int64_t finger, Vec2 at, Input& in) {
  const int slot = slotOf(finger);
  if (slot >= 0) place(in, slot, at);
  return slot;
}

int TouchInput::up(int64_t finger, Vec2 at, Input& in) {
  const int slot = slotOf(finger);
  if (slot < 0) return -1;
  place(in, slot, at);
  in.release(touchPressControl(slot));
  // The id stays behind; slotOf() tests down before it.
  slots_[size_t(slot)].down = false;
  return slot;
}

void TouchInput::liftAll(Input& in) {
  for (int i = 0; i < kTouchSlots; ++i)
    if (slots_[size_t(i)].down) {
      in.release(touchPressControl(i));
      slots_[size_t(i)].down = false;
    }
}

int TouchInput::fingersDown() const {
  int n = 0;
  for (const Finger& f : slots_) n += f.down ? 1 : 0;
  return n;
}

}  // namespace host
