/*
 * Steps the window size and the graphics quality from key presses. onStart looks up the screen's
 * width in the size table, onFrame moves that index on Control+arrow and requests the row from the
 * display, and onDrawGui handles the quality keys. The two lists are read as pairs through the one
 * shared index, so their order must match.
 */
#include "menus/resolution_manager.h"

#include <algorithm>

#include "host/content.h"
#include "host/display.h"
#include "host/input.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "run/game_controller.h"

namespace {

bool held(const host::Input& in, const char* left, const char* right) { return in.isDown(left) || in.isDown(right); }

}  // namespace

ResolutionManager::ResolutionManager()
    : widths{480, 720, 1024, 1280, 1360, 1366, 1600, 1920, 2560, 3840},
      heights{270, 405, 576, 720, 768, 768, 900, 1080, 1440, 2160} {}

namespace {
std::string tenFault(const std::vector<int>& list) { return list.size() != 10 ? "needs ten entries" : ""; }
}  // namespace

void ResolutionManager::visitFields(host::FieldVisitor& v) {
  // Ten is checked on widths alone; validate ties heights to the same length, and together they
  // give ten pairs.
  v.field("widths", widths).atLeast(1).check<tenFault>("ten entries").unit("pixels");
  v.field("heights", heights).atLeast(1).unit("pixels").doc("as many as widths");
}

void ResolutionManager::validate(host::FieldErrors& e) const {
  if (heights.size() != widths.size()) e.fail("heights", "needs as many entries as widths");
}

void ResolutionManager::onCreate() { object().setSurviveLoads(); }

void ResolutionManager::onStart() {
  const int current = host::Display::currentScreenWidth();
  // Without a match the index stays 0; a width listed twice gives the later row. With the default
  // list a 1920 pixel screen gives 7.
  for (size_t i = 0; i < widths.size(); ++i)
    if (widths[i] == current) arrow = int32_t(i);
}

void ResolutionManager::onFrame() {
  const host::Input& in = object().world().input();
  // The shorter list limits the steps upward. If either is empty this is -1, and the frame ends
  // before any row is read.
  const int32_t last = int32_t(std::min(widths.size(), heights.size())) - 1;
  if (last < 0) return;
  const bool ctrl = held(in, "<Keyboard>/leftCtrl", "<Keyboard>/rightCtrl");
  if (ctrl && in.wasPressedThisFrame("<Keyboard>/upArrow")) {
    // At the last row the index stays put but the request below is still made, so the shortcut
    // also leaves full screen there.
    if (arrow < last) arrow += 1;
    GameController::isFullScreen = false;  // an open options panel shows the windowed mode
    host::Display::setResolution(widths[size_t(arrow)], heights[size_t(arrow)], false);
  }
  if (ctrl && in.wasPressedThisFrame("<Keyboard>/downArrow")) {
    if (arrow > 0) arrow -= 1;
    GameController::isFullScreen = false;
    host::Display::setResolution(widths[size_t(arrow)], heights[size_t(arrow)], false);
  }
}

void ResolutionManager::onDrawGui() {
  const host::Input& in = object().world().input();
  // Read back from the display on each call, so a step starts from the level in force, not from a
  // copy kept here.
  int level = host::Display::qualityLevel();
  const bool shift = held(in, "<Keyboard>/leftShift", "<Keyboard>/rightShift");
  if (shift && in.wasPressedThisFrame("<Keyboard>/upArrow")) level += 1;
  if (shift && in.wasPressedThisFrame("<Keyboard>/downArrow")) level -= 1;
  host::Display::setQualityLevel(level);
}
