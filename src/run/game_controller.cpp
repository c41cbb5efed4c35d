#include "run/game_controller.h"

void GameController::resetForNewProgram() {
  isInputEnabled = true;
  player.reset();
  camFollow.reset();
  number = 0;
  playerTransform.reset();
  playerHealth = host::ComponentRef();
  isBossOn = false;
  isMainMenu = true;
  isMainOptionMenu = false;
  isPauseOptionMenu = false;
  isPauseMenu = false;
  screenResolution = 2;
  isFullScreen = true;
}
