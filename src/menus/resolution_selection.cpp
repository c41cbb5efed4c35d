#include "menus/resolution_selection.h"

#include "host/display.h"
#include "host/scene_object.h"
#include "host/ui/ui_dropdown.h"
#include "run/game_controller.h"

namespace {

host::UiDropdown* dropdownOf(const host::ObjectRef& r) {
  host::SceneObject* o = r.get();
  return o ? o->getComponent<host::UiDropdown>() : nullptr;
}

}  // namespace

void ResolutionSelection::visitFields(host::FieldVisitor& v) {
  v.field("ddList", ddList);
  v.field("ddIsFullScreen", ddIsFullScreen);
}

void ResolutionSelection::onStart() {
  if (host::UiDropdown* d = dropdownOf(ddList)) d->setValue(GameController::screenResolution, false);
  if (host::UiDropdown* d = dropdownOf(ddIsFullScreen)) d->setValue(GameController::isFullScreen ? 0 : 1, false);
}

void ResolutionSelection::onFrame() {
  host::UiDropdown* list = dropdownOf(ddList);
  host::UiDropdown* mode = dropdownOf(ddIsFullScreen);
  if (!list || !mode) return;
  GameController::screenResolution = list->value;
  GameController::isFullScreen = mode->value == 0;
  const int i = list->value;
  if (i >= 0 && i < kCount) host::Display::setResolution(kWidths[i], kHeights[i], GameController::isFullScreen);
}
