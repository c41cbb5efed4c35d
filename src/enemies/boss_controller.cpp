/*
 * Turns a boss toward the player every frame and, while the fight flag is up, runs its attack
 * animation and shot countdown. onStart saves the tuned coldTime in time, because coldTime itself
 * then serves as the countdown and is refilled from time. The Enemy on the same object decides,
 * through isHalfLife, when time drops to time_half.
 */
#include "enemies/boss_controller.h"

#include <cmath>

#include "enemies/enemy.h"
#include "host/class_state.h"
#include "host/content.h"
#include "host/render/animator.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "run/game_controller.h"
#include "sound/sounds.h"

GK_CLASS_RESET([] { BossController::isTriggerByPlayer = BossController::isBossLookRight = false; });

void BossController::visitFields(host::FieldVisitor& v) {
  v.field("anim", anim);
  v.field("bullet", bullet).nonEmpty().doc("the shot");
  v.field("attackPos", attackPos).nonEmpty().doc("the mark shots start from");
  v.field("coldTime", coldTime).above(0).required().unit("seconds");
}

void BossController::onStart() {
  time = coldTime;
  time_half = coldTime * 0.5f;
  playerTransform = GameController::playerTransform;
  wizard = object().getHandle<Enemy>();
}

void BossController::LookAtPlayer() {
  host::SceneObject& self = object();
  const host::Vec3 scale = self.localScale();
  host::SceneObject* player = playerTransform.get();
  if (!player) return;
  const float x = self.position().x, px = player->position().x;
  // The half turn reverses both x and z; negating the z scale restores the depth direction, which
  // leaves a mirror image in x. The angle is kept within 0..360, so 270 + 180 = 450 becomes 90.
  auto turn = [&] {
    self.setLocalScale({scale.x, scale.y, -scale.z});
    host::Vec3 e = self.localEulerAngles();
    e.y = std::fmod(e.y + 180.0f, 360.0f);
    if (e.y < 0) e.y += 360.0f;
    self.setLocalEulerAngles(e);
  };
  if (x > px && isFlipped) {
    turn();
    isFlipped = false;
  }
  if (x < px && !isFlipped) {
    turn();
    isFlipped = true;
  }
  isBossLookRight = isFlipped;
}

void BossController::onFrame() {
  LookAtPlayer();
  if (!GameController::isBossOn) return;
  if (host::SceneObject* a = anim.get())
    if (host::Animator* animator = a->getComponent<host::Animator>()) animator->setBool("Attack", true);
  // The countdown already running is not cut short: with a tuned 2 s and 1.8 s left, those 1.8 s
  // still pass before the first 1 s interval.
  if (Enemy* w = wizard.get(); w && w->isHalfLife()) time = time_half;
  host::SceneObject& self = object();
  if (coldTime > 0) {
    coldTime -= float(self.world().time().deltaTime);
    return;
  }
  if (playerTransform && bullet)
    if (host::SceneObject* at = attackPos.get()) {
      self.world().instantiate(*bullet.def, at->position());
      sound::playAt(sound::kBossShot, *at);
    }
  coldTime = time;
}
