// How the game names its controls to the player: keyboard keys by their names ("Space",
// "J"), Xbox-style pads by the A B X Y glyphs, PlayStation pads by the cross, circle,
// square and triangle glyphs (host/render/button_glyphs.h), the other pad controls by
// short names from the string tables ("control.XboxGamePad.leftTrigger": "LT"). Pads of
// other makes are named like Xbox pads, whose layout SDL maps them to.
//
// installTokens() lets every text of the string tables name an action's binding as
// "{Jump}", "{UseKey}", ... : the binding on the device the player used last, kept up to
// date when he changes device or a binding; "{UiChoose}", "{UiConfirm}" and "{UiBack}"
// name the menus' own controls the same way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ControlNames {
 public:
  // "Keyboard", "XboxGamePad", "PS4GamePad" or "Gamepad", from a device of the last press.
  static std::string_view schemeFor(std::string_view device);
  // The scheme of the device the player used last in the current World ("Keyboard" when
  // there is none).
  static std::string_view schemeInUse();
  // "Space", "J", "Up"; from "key.<control>" of the string tables when it has one.
  static std::string keyName(std::string_view control);
  // A pad control in the look of a scheme: a glyph for the face buttons, else a name.
  static std::string padName(std::string_view scheme, std::string_view control);
  // The name of the action's first binding in the scheme (the keyboard's when the scheme
  // has none); Move gives its four keys, or the stick. Empty for an unknown action.
  static std::string forAction(std::string_view action, std::string_view scheme);
  static bool isAction(std::string_view action);
  static void installTokens();
  // Every string-table key the names come from (for the content check).
  static std::vector<std::string> textKeys();
};
