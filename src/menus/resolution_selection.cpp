/*
 * Keeps the two drop-downs, GameController's screen values and the display in agreement. The
 * static functions serve the window's opening and the full-screen shortcut; the component takes
 * GameController's values in onStart and from then on compares, reads and requests them each
 * frame. screenResolution is a row index into the size table throughout.
 */
#include "menus/resolution_selection.h"

#include <vector>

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

void ResolutionSelection::setStartModes() {
  std::vector<host::PixelSize> rows;
  // Rows go in table order, so a row index from the display can serve directly as
  // screenResolution.
  for (int i = 0; i < kCount; ++i) rows.push_back({kWidths[i], kHeights[i]});
  host::Display::setStartModes(std::move(rows), GameController::screenResolution, GameController::isFullScreen);
}

void ResolutionSelection::takeStartRow() {
  // A row outside the table leaves the start value as it was.
  if (const int row = host::Display::startRow(); row >= 0 && row < kCount) GameController::screenResolution = row;
}

void ResolutionSelection::followFullScreenShortcut(bool fullScreen) {
  GameController::isFullScreen = fullScreen;
  const int i = GameController::screenResolution;
  // With no valid row there is no size to request, so only the mode changes.
  if (i >= 0 && i < kCount) host::Display::setResolution(kWidths[i], kHeights[i], fullScreen);
  else host::Display::setFullScreen(fullScreen);
}

void ResolutionSelection::visitFields(host::FieldVisitor& v) {
  v.field("ddList", ddList);
  v.field("ddIsFullScreen", ddIsFullScreen);
}

void ResolutionSelection::onStart() {
  if (host::UiDropdown* d = dropdownOf(ddList)) d->setValue(GameController::screenResolution, false);
  if (host::UiDropdown* d = dropdownOf(ddIsFullScreen)) d->setValue(GameController::isFullScreen ? 0 : 1, false);
  // Replaces the initial -1, so the first frame does not take the start values for an outside
  // change.
  writtenResolution_ = GameController::screenResolution;
  writtenFullScreen_ = GameController::isFullScreen;
}

void ResolutionSelection::onFrame() {
  host::UiDropdown* list = dropdownOf(ddList);
  host::UiDropdown* mode = dropdownOf(ddIsFullScreen);
  if (!list || !mode) return;
  // This must come before the drop-downs are read, or their old selection would overwrite the
  // outside change. If the panel last wrote full screen and a shortcut then chose windowed, the
  // mode drop-down first moves to 1 and is then read back as windowed.
  if (GameController::screenResolution != writtenResolution_ || GameController::isFullScreen != writtenFullScreen_) {
    list->setValue(GameController::screenResolution, false);
    mode->setValue(GameController::isFullScreen ? 0 : 1, false);
  }
  GameController::screenResolution = list->value;
  GameController::isFullScreen = mode->value == 0;
  writtenResolution_ = GameController::screenResolution;
  writtenFullScreen_ = GameController::isFullScreen;
  const int i = list->value;
  if (i >= 0 && i < kCount) host::Display::setResolution(kWidths[i], kHeights[i], GameController::isFullScreen);
}
