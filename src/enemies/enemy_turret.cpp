/*
 * Watches for the player and fires the shot of the side he stands on. Each frame first settles
 * playerIsLeft, which then picks the look flag, the shot template and the starting mark together.
 * The cooldown is an absolute game time, so it goes on running while he is out of range.
 */
#include "enemies/enemy_turret.h"

#include <cmath>

#include "host/content.h"
#include "host/render/animator.h"
#include "host/scene_object.h"
#include "host/world.h"

void EnemyTurret::visitFields(host::FieldVisitor& v) {
  Enemy::visitFields(v);
  v.field("detectionRadius", detectionRadius).atLeast(0).unit("squared units");
  v.field("yOffset", yOffset).atLeast(0).unit("world units");
  v.field("LeftBullet", LeftBullet).nonEmpty().doc("the shot fired to the left");
  v.field("RightBullet", RightBullet).nonEmpty().doc("the shot fired to the right");
  v.field("coolDownTime", coolDownTime).atLeast(0).unit("seconds");
}

void EnemyTurret::onStart() {
  enemyStart();
  host::SceneObject& self = object();
  if (host::SceneObject* p = self.world().findWithTag("Player")) playerTransform = p->handle();
  anim = self.getHandle<host::Animator>();
  if (host::SceneObject* c = self.findChild("LeftBulletPos")) LeftBulletPos = c->handle();
  if (host::SceneObject* c = self.findChild("RightBulletPos")) RightBulletPos = c->handle();
  canShoot = false;
}

void EnemyTurret::CheckPlayerPos() {
  if (host::SceneObject* p = playerTransform.get()) playerIsLeft = p->position().x < object().position().x;
}

void EnemyTurret::onFrame() {
  enemyFrame();
  host::SceneObject* player = playerTransform.get();
  // enemyFrame may already have marked the turret for removal; it must not shoot after that.
  if (!player || object().destroyPending()) return;
  CheckPlayerPos();
  host::Vec3 me = object().position(), him = player->position();
  host::Animator* a = anim.get();
  // Both edges are excluded: at height 2 with yOffset 1 he is seen strictly between 1 and 3, and
  // with yOffset 0 not at all.
  bool inBand = him.y > me.y - yOffset && him.y < me.y + yOffset;
  if (host::sqrMagnitude(me - him) < detectionRadius && inBand) {
    if (a) a->setBool(playerIsLeft ? "LookLeft" : "LookRight", true);
    double now = object().world().time().gameTime;
    if (now > nextFireTime) {
      canShoot = true;
      // Counted from this shot: fired at 10 s with a cooldown of 2, the next needs a time above
      // 12.
      nextFireTime = float(now + coolDownTime);
    }
    if (canShoot) {
      canShoot = false;
      const host::TemplateRef& shot = playerIsLeft ? LeftBullet : RightBullet;
      host::SceneObject* from = (playerIsLeft ? LeftBulletPos : RightBulletPos).get();
      if (shot) object().world().instantiate(*shot.def, from ? from->position() : me);
    }
  } else if (a) {
    a->setBool("LookLeft", false);
    a->setBool("LookRight", false);
  }
}
