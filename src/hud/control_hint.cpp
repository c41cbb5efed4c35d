#include "hud/control_hint.h"

#include "host/content.h"
#include "host/input.h"
#include "host/input_actions.h"
#include "host/scene_object.h"
#include "host/strings.h"
#include "host/ui/ui_text.h"
#include "host/world.h"
#include "player/player_input_actions.h"

namespace {

constexpr std::string_view kSchemes[] = {"Keyboard", "XboxGamePad", "PS4GamePad"};

const host::InputActionDefinition::Action* findAction(std::string_view name) {
  for (const auto& map : PlayerInputActions::definition()->maps())
    if (map.name == "GamePlay")
      for (const auto& a : map.actions)
        if (a.name == name) return &a;
  return nullptr;
}

bool inGroup(std::string_view groups, std::string_view group) {
  while (!groups.empty()) {
    const size_t end = groups.find(';');
    if (groups.substr(0, end) == group) return true;
    if (end == std::string_view::npos) break;
    groups.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

void ControlHint::visitFields(host::FieldVisitor& v) { v.field("action", action); }

void ControlHint::validate(host::FieldErrors& e) const {
  if (!isAction(action)) e.fail("action", "names no action of the player's controls (\"Attack\", \"UseItem\", ...)");
}

bool ControlHint::isAction(std::string_view name) { return findAction(name) != nullptr; }

std::string_view ControlHint::schemeFor(std::string_view device) {
  if (device == "DualShockGamepad") return "PS4GamePad";
  if (device == "XInputController" || device == "Gamepad") return "XboxGamePad";
  return "Keyboard";
}

std::string ControlHint::textKey(std::string_view actionName, std::string_view scheme) {
  const auto* a = findAction(actionName);
  if (!a) return {};
  for (const host::InputBinding& b : a->bindings) {
    if (!b.composite.empty() || !inGroup(b.groups, scheme)) continue;
    const size_t slash = b.path.find('/');
    if (slash == std::string::npos) continue;
    return "control." + std::string(scheme) + "." + b.path.substr(slash + 1);
  }
  return {};
}

std::vector<std::string> ControlHint::textKeys(std::string_view actionName) {
  std::vector<std::string> out;
  for (std::string_view scheme : kSchemes)
    if (std::string k = textKey(actionName, scheme); !k.empty()) out.push_back(std::move(k));
  return out;
}

void ControlHint::refresh() {
  auto* text = object().getComponent<host::UiText>();
  if (!text) return;
  std::string key = textKey(action, schemeFor(object().world().input().lastPressDevice()));
  if (key.empty()) key = textKey(action, "Keyboard");  // a pad with nothing bound shows the key
  const std::string& shown = key.empty() ? action : host::Strings::get(key);
  if (text->text != shown) text->text = shown;  // an unchanged text keeps its rendered lines
}
