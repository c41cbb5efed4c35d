#include "run/player_enter.h"

#include "player/player_shapes.h"

#include "host/collider.h"
#include "host/log.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "run/game_controller.h"

void PlayerEnter::onTriggerBegin(host::Collider& other) {
  if (!isPlayerHitBox(other)) return;
  // A second contact in the same step must not fire again before the object is gone.
  if (object().destroyPending()) return;
  host::Log::write("玩家进入boss房间");
  GameController::isBossOn = true;
  object().world().destroy(objectHandle());
}
