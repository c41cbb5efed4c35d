/*
 * Throws a crossbow, waits for it to touch something, then fires bolts at intervals until they run
 * out. onTriggerBegin sets isGround, which opens the firing code in onFrame; hasArrow closes it
 * again after the last bolt. nextFireTime decides when canShoot is set, and each shot uses that
 * up.
 */
#include "combat/cross_bow.h"

#include <cmath>

#include "combat/projectile_hits.h"
#include "host/collider.h"
#include "host/content.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/world.h"

void CrossBow::visitFields(host::FieldVisitor& v) {
  v.field("ArrowQuantity", ArrowQuantity);
  v.field("upSpeed", upSpeed).unit("units/s");
  v.field("rightSpeed", rightSpeed).unit("units/s");
  v.field("pos", pos).unit("world units");
  v.field("arrow", arrow).nonEmpty().doc("the bolt");
  v.field("coolDownTime", coolDownTime).atLeast(0).unit("seconds");
}

void CrossBow::onStart() {
  host::SceneObject& self = object();
  rb = self.getHandle<host::Rigidbody>();
  anim = self.getHandle<host::Animator>();
  if (host::Rigidbody* b = rb.get())
    b->velocity = projectile::worldAxis(self, {0, 1, 0}) * upSpeed + projectile::worldAxis(self, {1, 0, 0}) * rightSpeed;
  // Zero lies behind the game clock once it has started, so the first bolt leaves on the first
  // frame after landing, without a cooldown.
  nextFireTime = 0;
  canShoot = false;
  hasArrow = true;
}

void CrossBow::onTriggerBegin(host::Collider&) { isGround = true; }

void CrossBow::onFrame() {
  if (!isGround || !hasArrow) return;
  host::SceneObject& self = object();
  double now = self.world().time().gameTime;
  if (now > nextFireTime) {
    canShoot = true;
    // Counted from this frame, not from the missed due time, so a long frame causes no burst. With
    // 0.6, a shot at 5.0 makes the next one due on the first frame after 5.6.
    nextFireTime = float(now + coolDownTime);
  }
  if (!canShoot) return;
  canShoot = false;
  if (host::Animator* a = anim.get()) a->setTrigger("Shoot");
  if (arrow) self.world().instantiate(*arrow.def, self.position() + pos, self.eulerAngles());
  // Counted down after the shot: starting from 3, the third bolt brings it to 0 and sets "NoArrow"
  // in the same frame.
  if (--ArrowQuantity <= 0) {
    if (host::Animator* a = anim.get()) a->setTrigger("NoArrow");
    hasArrow = false;
  }
}
