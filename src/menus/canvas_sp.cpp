/*
 * Answers the operation name "BackMainMenu" by clearing the static boss flag, which outlives the
 * scene, and then loading scene 0.
 */
#include "menus/canvas_sp.h"

#include "host/scene_object.h"
#include "host/world.h"
#include "run/game_controller.h"

bool CanvasSP::callOperation(std::string_view name) {
  static const host::Operation<CanvasSP> ops[] = {{"BackMainMenu", &CanvasSP::BackMainMenu}};
  return host::callNamed(this, ops, name);
}

void CanvasSP::BackMainMenu() {
  GameController::isBossOn = false;
  object().world().loadScene(kMenuScene);
}
