// The name of the key or button that works one of the player's actions, written into the
// UiText of its object: under the HUD's weapon, shield and item slots and beside the bombs.
// It reads the real bindings of the player's controls (rebinding included), the keyboard's
// or, once the last press came from a pad, that pad's (Xbox glyphs, PlayStation glyphs),
// named by ControlNames, so it follows the language too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/component.h"

class ControlHint : public host::Component {
 public:
  GK_COMPONENT(ControlHint)

  std::string action;  // tuning: an action of the player's GamePlay controls ("Attack")


  void visitFields(host::FieldVisitor& v) override;
  void onActivate() override { refresh(); }
  void onFrame() override { refresh(); }

 private:
  void refresh();
};
