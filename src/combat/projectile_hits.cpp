#include "combat/projectile_hits.h"

#include <cmath>

#include "enemies/enemy.h"
#include "host/content.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "hud/camera_shake.h"

namespace projectile {

host::Vec2 worldAxis(const host::SceneObject& self, host::Vec3 local) {
  host::Vec3 axis = self.worldTransform().basis * local;
  float len = std::sqrt(host::sqrMagnitude(axis));
  if (len > 0) axis = axis * (1 / len);
  return axis.xy();
}

host::Handle<host::Rigidbody> bodyOf(const host::SceneObject& self, const host::ObjectRef& ref) {
  const host::SceneObject* owner = ref ? ref.get() : &self;
  return owner->getHandle<host::Rigidbody>();
}

host::Handle<CameraShake> findCameraShake(const host::World& world) {
  host::SceneObject* m = world.findWithTag("CameraShakeManager");
  return m ? m->getHandle<CameraShake>() : host::Handle<CameraShake>();
}

void hurtEnemy(host::SceneObject& other, int damage) {
  if (!other.compareTag("Enemy")) return;
  if (Enemy* e = other.getComponent<Enemy>()) e->TakeDamage(damage);
}

void strike(host::SceneObject& other, int damage, CameraShake* shake) {
  hurtEnemy(other, damage);
  if (!other.compareTag("WoodenBarrel")) return;
  if (host::Animator* a = other.getComponent<host::Animator>()) a->setTrigger("Explode");
  if (shake) shake->Shake1();
}

void validateFlight(host::FieldErrors& e, int damage, float speed) {
  if (damage < 0) e.fail("damage", "must be 0 or more");
  if (!std::isfinite(speed)) e.fail("speed", "must be a finite number of units per second");
}

void shootFrom(host::SceneObject& self, const host::TemplateRef& what) {
  self.setLocalEulerAngles({0, 0, 0});
  if (what) self.world().instantiate(*what.def, self.position(), self.eulerAngles());
}

}  // namespace projectile
