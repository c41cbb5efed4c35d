/*
 * Runs a boss's repeating slam from a countdown and hurts the player on contact. onStart fills the
 * timer and looks up the player, his health and the camera shaker by tag; onFrame counts down only
 * while the fight is on, then calls Slam. Contact damage does not depend on the timer or on the
 * fight being on.
 */
#include "enemies/golem_slam.h"

#include <cmath>

#include "host/collider.h"
#include "host/content.h"
#include "host/render/animator.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "hud/camera_shake.h"
#include "player/player_health.h"
#include "player/player_shapes.h"
#include "run/game_controller.h"
#include "sound/sounds.h"

void GolemSlam::visitFields(host::FieldVisitor& v) {
  v.field("interval", interval).above(0).unit("seconds");
  v.field("contactDamage", contactDamage).atLeast(0).unit("hit points");
  v.field("leftShot", leftShot).nonEmpty().doc("the shot thrown left");
  v.field("rightShot", rightShot).nonEmpty().doc("the shot thrown right");
  v.field("leftShotPos", leftShotPos).nonEmpty().doc("the mark the left shot starts from");
  v.field("rightShotPos", rightShotPos).nonEmpty().doc("the mark the right shot starts from");
}

void GolemSlam::onStart() {
  host::World& world = object().world();
  timer = interval;
  if (host::SceneObject* p = world.findWithTag("Player")) {
    player = p->handle();
    playerHealth = p->getHandle<PlayerHealth>();
  }
  if (host::SceneObject* m = world.findWithTag("CameraShakeManager")) camShake = m->getHandle<CameraShake>();
}

void GolemSlam::onFrame() {
  if (!GameController::isBossOn || !player) return;
  timer -= float(object().world().time().deltaTime);
  if (timer > 0) return;
  // Restarts from the full interval, so a frame's overshoot is dropped: with interval 3, a timer
  // at -0.03 goes back to 3, not 2.97.
  timer = interval;
  Slam();
}

void GolemSlam::Slam() {
  host::SceneObject& self = object();
  host::World& world = self.world();
  if (host::Animator* a = self.getComponent<host::Animator>()) a->setTrigger("Slam");
  if (CameraShake* s = camShake.get()) s->Shake1();
  sound::playAt(sound::kBossShot, self);
  // Each shot needs both its mark and its template; if one is lacking, that shot is left out and
  // the other still flies.
  if (host::SceneObject* at = leftShotPos.get(); at && leftShot) world.instantiate(*leftShot.def, at->position());
  if (host::SceneObject* at = rightShotPos.get(); at && rightShot) world.instantiate(*rightShot.def, at->position());
}

void GolemSlam::onTriggerBegin(host::Collider& other) {
  if (isPlayerHitBox(other))
    if (PlayerHealth* h = playerHealth.get()) h->DamagePlayer(contactDamage);
}
