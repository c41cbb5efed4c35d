/*
 * Looks up the effector and the player at start, then sets the effector's angle each frame from
 * the down axis and the player's grounded flag.
 */
#include "traps/one_way_platform.h"

#include <cmath>

#include "host/content.h"
#include "host/input.h"
#include "host/physics/platform_effector.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "player/player_controller.h"

void OneWayPlatform::visitFields(host::FieldVisitor& v) { v.field("waitTime", waitTime).unit("seconds"); }

void OneWayPlatform::onStart() {
  host::SceneObject& self = object();
  effector2D = self.getHandle<host::PlatformEffector>();
  host::SceneObject* p = self.world().findWithTag("Player");
  playerCtrl = p ? p->getHandle<PlayerController>() : host::Handle<PlayerController>();
}

void OneWayPlatform::onFrame() {
  host::PlatformEffector* effector = effector2D.get();
  if (!effector) return;
  if (object().world().input().axis("Vertical") < kDownAxis) {
    const PlayerController* player = playerCtrl.get();
    // Off the ground the angle is left alone: pressing down in mid-air does not turn the planks,
    // and planks already turned stay so.
    if (player && player->grounded) effector->rotationalOffset = kTurnedOver;
  } else {
    effector->rotationalOffset = kUpright;
  }
}
