/*
 * Writes the name of an action's binding, for the device last pressed, to the UiText on the same
 * object. The look-up repeats on activation and every frame, so a changed binding or device needs
 * no notice.
 */
#include "hud/control_hint.h"

#include "host/content.h"
#include "host/input.h"
#include "host/input_actions.h"
#include "host/scene_object.h"
#include "host/strings.h"
#include "host/ui/ui_text.h"
#include "host/world.h"
#include "player/control_names.h"

namespace {
std::string actionFault(const std::string& action) {
  return ControlNames::isAction(action) ? "" : "names no action of the player's controls (\"Attack\", \"UseItem\", ...)";
}
}  // namespace

void ControlHint::visitFields(host::FieldVisitor& v) {
  v.field("action", action).required().check<actionFault>("an action of the player's controls");
}

void ControlHint::refresh() {
  auto* text = object().getComponent<host::UiText>();
  if (!text) return;
  std::string shown = ControlNames::forAction(action, ControlNames::schemeFor(object().world().input().lastPressDevice()));
  // With no name to show, the action's own name stands in for a blank.
  if (shown.empty()) shown = action;
  if (text->text != shown) text->text = shown;  // an unchanged text keeps its rendered lines
}
