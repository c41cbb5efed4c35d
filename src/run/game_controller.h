// Class-wide flags shared by the whole game. The component itself holds nothing; the
// values live for the whole program run and keep their values across scene loads.
#pragma once

#include "host/component.h"
#include "host/handle.h"

class CameraFollow;

class GameController : public host::Component {
 public:
  GK_COMPONENT(GameController)

  static bool isInputEnabled;
  static host::ObjectHandle player;
  static host::Handle<CameraFollow> camFollow;
  static int number;
  static host::ObjectHandle playerTransform;
  static host::ComponentRef playerHealth;
  static bool isBossOn;
  static bool isMainMenu;
  static bool isMainOptionMenu;
  static bool isPauseOptionMenu;
  static bool isPauseMenu;
  static int screenResolution;
  static bool isFullScreen;

  // Puts every flag back to its value at program start (host::resetClassState runs it).
  static void resetForNewProgram();
};
