// One button of the touch layout: it works a game action by pressing a "<Touchscreen>"
// control that the player's input actions bind ("<Touchscreen>/jump" for "Jump", see
// kTouchButtonControls), so a touch goes the way a key goes and one press is one action.
// It sits beside a VekTools::MyButtonVek and listens to it:
//   actOn "press": the control is held while a pointer is down on the button (down presses,
//                  up or sliding off releases), as keys and pad buttons act on press, so a
//                  quick double tap on jump gives the jump and the air jump
//   actOn "click": a click or a double click taps the control (press and release); with
//                  longPressPeeksMap a long press on a closed map opens it and the pointer's
//                  up closes it again (a long press whose up comes in the frame it fired
//                  opens nothing)
#pragma once

#include <cstdint>
#include <string>

#include "host/component.h"
#include "host/handle.h"

namespace VekTools {
class MyButtonVek;
}

class TouchActionButton : public host::Component {
 public:
  GK_COMPONENT(TouchActionButton)

  std::string control;            // tuning: "<Touchscreen>/jump", ...
  std::string actOn = "press";    // tuning: "press" or "click"
  bool longPressPeeksMap = false;  // tuning: a long press shows the map until the pointer goes up

  void visitFields(host::FieldVisitor& v) override;
  void onCreate() override;
  void onFrame() override;
  void onDeactivate() override;

  bool holding() const { return holders_ > 0; }

 private:
  void tap();
  void holdForAFrame();
  bool mapOpen() const;
  int holders_ = 0;                 // pointers down on the button (actOn "press")
  bool holdingForAFrame_ = false;   // pressed after the actions ran: released in the next frame
  uint64_t pressFrame_ = 0, releaseFrame_ = 0;
  bool peekWanted_ = false;  // a long press is held down (longPressPeeksMap)
  bool peekOpen_ = false;    // the peek opened the map and has not closed it yet
};
