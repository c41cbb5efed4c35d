// For trying fights: `--arena` starts a level inside its boss arena. Once the level is
// built, the player is taken through the level's boss door as if he had walked to it.
#pragma once

#include "host/component.h"
#include "host/routine.h"

namespace host {
class World;
}

class ArenaShortcut : public host::Component {
 public:
  GK_COMPONENT(ArenaShortcut)

  void onStart() override;

 private:
  host::Routine takeBossDoor();
};

// Adds the shortcut to the loaded scene; a scene without a boss door says so in the log.
void startInBossArena(host::World& world);
