/*
 * Looks up an action's present binding in the input definition and turns its control into text for
 * the player. The device of the last press gives the scheme, which picks both the binding group to
 * search and the look of the name. installTokens hands the string tables one function that
 * resolves a token's name and another whose text changes with the scheme or the bindings'
 * revision.
 */
#include "player/control_names.h"

#include <cctype>
#include <vector>

#include "host/input.h"
#include "host/render/button_glyphs.h"
#include "host/strings.h"
#include "host/world.h"
#include "player/control_bindings.h"
#include "player/player_input_actions.h"

namespace {

// Only the GamePlay map is searched; an action of another map counts as unknown.
const host::InputActionDefinition::Action* findAction(std::string_view name) {
  for (const auto& map : PlayerInputActions::definition()->maps())
    if (map.name == "GamePlay")
      for (const auto& a : map.actions)
        if (a.name == name) return &a;
  return nullptr;
}

// Matches whole entries of a list separated by semicolons: "Pad" is not found in
// "Gamepad;XboxGamePad". At the last entry end is npos, and substr takes all that is left.
bool inGroup(std::string_view groups, std::string_view group) {
  while (!groups.empty()) {
    const size_t end = groups.find(';');
    if (groups.substr(0, end) == group) return true;
    if (end == std::string_view::npos) break;
    groups.remove_prefix(end + 1);
  }
  return false;
}

std::string_view controlOf(std::string_view path) {
  const size_t slash = path.find(">/");
  return slash == std::string_view::npos ? std::string_view() : path.substr(slash + 2);
}

}  // namespace

// The results are also the group names forAction looks for in the bindings, so they must match the
// definition's spelling. An unknown or empty device counts as the keyboard.
std::string_view ControlNames::schemeFor(std::string_view device) {
  if (device == "DualShockGamepad") return "PS4GamePad";
  if (device == "XInputController") return "XboxGamePad";
  if (device == "Gamepad") return "Gamepad";
  return "Keyboard";
}

std::string_view ControlNames::schemeInUse() {
  host::World* w = host::World::current();
  return w ? schemeFor(w->input().lastPressDevice()) : std::string_view("Keyboard");
}

std::string ControlNames::keyName(std::string_view control) {
  const std::string key = "key." + std::string(control);
  if (host::Strings::has(host::Language::English, key)) return host::Strings::get(key);
  // A key without a string-table entry shows its control name in capitals: "j" becomes "J".
  std::string out(control);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string ControlNames::padName(std::string_view scheme, std::string_view control) {
  // Every other scheme, "Gamepad" included, takes the Xbox look and the Xbox string keys.
  const bool ps = scheme == "PS4GamePad";
  if (control == "buttonSouth") return host::utf8(ps ? host::kGlyphCross : host::kGlyphXboxA);
  if (control == "buttonEast") return host::utf8(ps ? host::kGlyphCircle : host::kGlyphXboxB);
  if (control == "buttonWest") return host::utf8(ps ? host::kGlyphSquare : host::kGlyphXboxX);
  if (control == "buttonNorth") return host::utf8(ps ? host::kGlyphTriangle : host::kGlyphXboxY);
  return host::Strings::get(std::string("control.") + (ps ? "PS4GamePad" : "XboxGamePad") + "." + std::string(control));
}

bool ControlNames::isAction(std::string_view action) { return findAction(action) != nullptr; }

std::string ControlNames::forAction(std::string_view action, std::string_view scheme) {
  const auto* a = findAction(action);
  if (!a) return {};
  const bool keyboard = scheme == "Keyboard";
  if (a->is2D) {
    // A 2D action on a pad is named by the stick without looking at its bindings.
    if (!keyboard) return padName(scheme, "leftStick");
    for (const host::InputBinding& b : a->bindings) {
      if (b.composite.empty()) continue;
      std::vector<std::string> names;
      bool single = true;
      // This order makes w, a, s, d read "WASD". Names of one byte each are joined without spaces;
      // a single longer name puts spaces between them all, as in "W A S Space". Only the first
      // composite is named, since the loop returns after it.
      for (const char* part : {"up", "left", "down", "right"})
        for (const auto& p : b.parts)
          if (p.part == part) {
            names.push_back(keyName(controlOf(p.path)));
            single = single && names.back().size() == 1;
          }
      std::string out;
      for (const std::string& n : names) out += (out.empty() || single ? "" : " ") + n;
      return out;
    }
    return {};
  }
  for (const host::InputBinding& b : a->bindings) {
    if (!b.composite.empty() || !inGroup(b.groups, scheme)) continue;
    return keyboard ? keyName(controlOf(b.path)) : padName(scheme, controlOf(b.path));
  }
  // The second call has the keyboard scheme, so it cannot recurse again.
  return keyboard ? std::string() : forAction(action, "Keyboard");  // nothing on the pad: the key
}

// The second function gives, for example, "XboxGamePad#3"; a new device scheme or a raised
// revision changes that text.
void ControlNames::installTokens() {
  host::Strings::setTokens(
      [](std::string_view name) -> std::optional<std::string> {
        const std::string_view scheme = schemeInUse();
        const bool keyboard = scheme == "Keyboard";
        // The menus' own controls, which no binding changes.
        if (name == "UiChoose") return keyboard ? host::Strings::get("ui.choose_keys") : padName(scheme, "dpad");
        if (name == "UiConfirm") return keyboard ? host::Strings::get("ui.confirm_keys") : padName(scheme, "buttonSouth");
        if (name == "UiBack") return keyboard ? host::Strings::get("ui.back_keys") : padName(scheme, "buttonEast");
        // nullopt marks a name that is neither a menu control nor an action; an action with no
        // binding to name gives an empty string instead.
        if (!isAction(name)) return std::nullopt;
        return forAction(name, scheme);
      },
      [] { return std::string(schemeInUse()) + "#" + std::to_string(ControlBindings::revision()); });
}

// Kept by hand beside keyName and padName. The face buttons are absent because padName returns
// glyphs for them, and letter keys because keyName falls back to capitals.
std::vector<std::string> ControlNames::textKeys() {
  std::vector<std::string> keys;
  for (const char* scheme : {"XboxGamePad", "PS4GamePad"})
    for (const char* c : {"leftShoulder", "rightShoulder", "leftTrigger", "rightTrigger", "start", "select",
                          "leftStickPress", "rightStickPress", "touchpadButton", "leftStick", "dpad"})
      keys.push_back(std::string("control.") + scheme + "." + c);
  for (const char* k : {"ui.choose_keys", "ui.confirm_keys", "ui.back_keys"}) keys.push_back(k);
  for (const char* k : {"space", "enter", "tab", "backspace", "escape", "leftShift", "rightShift", "leftCtrl",
                        "rightCtrl", "leftAlt", "rightAlt", "upArrow", "downArrow", "leftArrow", "rightArrow",
                        "comma", "period", "slash", "semicolon", "quote", "minus", "equals"})
    keys.push_back(std::string("key.") + k);
  return keys;
}
