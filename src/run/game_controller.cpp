/*
 * Defines the shared state with its start values and registers a reset that assigns the same
 * values again, so a member added or changed here needs the same edit in resetForNewProgram.
 */
#include "run/game_controller.h"

#include "host/class_state.h"

bool GameController::isInputEnabled = true;
host::ObjectHandle GameController::player;
host::Handle<CameraFollow> GameController::camFollow;
int GameController::number = 0;
host::ObjectHandle GameController::playerTransform;
host::ComponentRef GameController::playerHealth;
bool GameController::isBossOn = false;
bool GameController::isMainMenu = true;
bool GameController::isMainOptionMenu = false;
bool GameController::isPauseOptionMenu = false;
bool GameController::isPauseMenu = false;
int GameController::screenResolution = 2;
bool GameController::isFullScreen = true;
GK_CLASS_RESET(GameController::resetForNewProgram);

// The handles are emptied too, so users of player and camFollow must cope with null until these
// are set again.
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
