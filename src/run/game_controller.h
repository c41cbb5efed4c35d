// Class-wide flags shared by the whole game. The component itself holds nothing; the
// values live for the whole program run and keep their values across scene loads.
#pragma once

#include "host/component.h"
#include "host/handle.h"

class CameraFollow;

class GameController : public host::Component {
 public:
  GK_COMPONENT(GameController)

  inline static bool isInputEnabled = true;
  inline static host::ObjectHandle player;
  inline static host::Handle<CameraFollow> camFollow;
  inline static int number = 0;
  inline static host::ObjectHandle playerTransform;
  inline static host::ComponentRef playerHealth;
  inline static bool isBossOn = false;
  inline static bool isMainMenu = true;
  inline static bool isMainOptionMenu = false;
  inline static bool isPauseOptionMenu = false;
  inline static bool isPauseMenu = false;
  inline static int screenResolution = 2;
  inline static bool isFullScreen = true;

  // Puts every flag back to its value at program start (used between test runs).
  static void resetForNewProgram();
};
