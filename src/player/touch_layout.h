// The touch layout's root (templates/touch_controls.json): its children, the stick and the
// buttons, are shown while the touch layout is in use (host::Input::touchInUse: the last
// input was a touch, not a key or a pad) and the player's input is on; a key or a pad hides
// them, the next touch brings them back. Hidden, they let go of whatever they held. The
// first touch only brings the layout up: the buttons are not there to take it yet.
#pragma once

#include "host/component.h"

class TouchLayout : public host::Component {
 public:
  GK_COMPONENT(TouchLayout)

  // Whether the layout shows, for the input and the game as they are.
  static bool shouldShow(bool touchInUse, bool inputEnabled) { return touchInUse && inputEnabled; }

  void onStart() override { refresh(); }
  void onFrame() override { refresh(); }
  bool shown() const { return shown_; }

 private:
  void refresh();
  bool shown_ = true;
  bool known_ = false;
};
