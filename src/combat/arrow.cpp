/*
 * Launches an arrow along its own right axis, removes it once it is too far from its starting
 * point, and passes its hits on to enemies and barrels. onStart gathers what the later callbacks
 * need: the start position for the range test in onFrame, and the camera shake for onTriggerBegin.
 * A hit does not end the flight; only distance does.
 */
#include "combat/arrow.h"

#include <cmath>

#include "enemies/enemy.h"
#include "host/collider.h"
#include "host/content.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "hud/camera_shake.h"

void Arrow::visitFields(host::FieldVisitor& v) {
  v.field("damage", damage);
  v.field("speed", speed);
  v.field("arrawDistance", arrawDistance);
}

void Arrow::validate(host::FieldErrors& e) const {
  if (damage < 0) e.fail("damage", "must be 0 or more");
  if (!std::isfinite(speed)) e.fail("speed", "must be a finite number of units per second");
  // The negated comparison also refuses NaN, for which every ordering test is false.
  if (!(arrawDistance >= 0) || !std::isfinite(arrawDistance))
    e.fail("arrawDistance", "must be a finite number of squared units, 0 or more");
}

void Arrow::onStart() {
  host::SceneObject& self = object();
  rb = self.getHandle<host::Rigidbody>();
  if (host::Rigidbody* body = rb.get()) {
    host::Vec3 right = self.worldTransform().basis * host::Vec3{1, 0, 0};
    float len = std::sqrt(host::sqrMagnitude(right));
    // Unit length keeps the object's scale out of the flight speed; a zero-length axis stays zero
    // instead of being divided by.
    if (len > 0) right = right * (1 / len);
    body->velocity = right.xy() * speed;
  }
  if (host::SceneObject* m = self.world().findWithTag("CameraShakeManager")) camShake = m->getHandle<CameraShake>();
  startPos = self.position();
}

void Arrow::onFrame() {
  host::SceneObject& self = object();
  // Both sides are squared, which saves a root: a limit of 100 lets the arrow fly 10 units.
  if (host::sqrMagnitude(self.position() - startPos) > arrawDistance) self.world().destroy(self.handle());
}

void Arrow::onTriggerBegin(host::Collider& other) {
  host::SceneObject& o = other.object();
  if (o.compareTag("Enemy"))
    if (Enemy* e = o.getComponent<Enemy>()) e->TakeDamage(damage);
  if (o.compareTag("WoodenBarrel")) {
    if (host::Animator* a = o.getComponent<host::Animator>()) a->setTrigger("Explode");
    if (CameraShake* s = camShake.get()) s->Shake1();
  }
}
