// The name of the key or button that works one of the player's actions, written into the
// UiText of its object: under the HUD's weapon, shield and item slots and beside the bombs.
// It reads the real bindings of the player's controls, the keyboard's or, once the last
// press came from a pad, that pad's (Xbox or PlayStation), and takes the shown name from the
// string tables ("control.<scheme>.<control>", such as "control.Keyboard.j"), so it follows
// the language too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/component.h"

class ControlHint : public host::Component {
 public:
  GK_COMPONENT(ControlHint)

  std::string action;  // tuning: an action of the player's GamePlay controls ("Attack")

  // The control scheme whose buttons the player is using, from the device of the last press:
  // "Keyboard", "XboxGamePad" or "PS4GamePad".
  static std::string_view schemeFor(std::string_view device);
  // The string-table key naming the action's first binding in the scheme; empty when the
  // action has none there.
  static std::string textKey(std::string_view action, std::string_view scheme);
  // The keys the hint can show, one a scheme that binds the action (for the content check).
  static std::vector<std::string> textKeys(std::string_view action);
  static bool isAction(std::string_view action);

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  void onActivate() override { refresh(); }
  void onFrame() override { refresh(); }

 private:
  void refresh();
};
