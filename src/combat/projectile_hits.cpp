/*
 * Gives projectiles and their spawners shared helpers for aiming, hitting, shooting and returning.
 * The functions keep nothing between calls: whatever must last from frame to frame, such as a
 * launch velocity or the camera shake, is held by the caller and passed in.
 */
#include "combat/projectile_hits.h"

#include <algorithm>
#include <cmath>

#include "enemies/enemy.h"
#include "host/content.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "hud/camera_shake.h"
#include "sound/sounds.h"

namespace projectile {

host::Vec2 worldAxis(const host::SceneObject& self, host::Vec3 local) {
  host::Vec3 axis = self.worldTransform().basis * local;
  // Dividing by the length keeps an object's scale from changing its launch speed; a zero axis
  // stays zero instead of being divided by 0. The length is taken before z is dropped, so an axis
  // tilted out of the plane gives a shorter 2D vector.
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

void shootFrom(host::SceneObject& self, const host::TemplateRef& what) {
  // Must come before the creation: the world rotation read on the next line is then the parent's
  // alone.
  self.setLocalEulerAngles({0, 0, 0});
  if (what) self.world().instantiate(*what.def, self.position(), self.eulerAngles());
}

void boomerangFrame(host::SceneObject& self, host::Vec3 target, float rotateSpeed, float tuning,
                    host::Rigidbody* body, host::Vec2 startSpeed, float catchDistance) {
  host::Vec3 spin = self.localEulerAngles();
  self.setLocalEulerAngles({spin.x, spin.y, spin.z + rotateSpeed});

  host::Vec3 at = self.position();
  // The clamp keeps the height from overshooting. With a share of 0.25 and a gap of 4, the first
  // call climbs 1 and the next 0.75.
  float t = std::clamp(tuning, 0.f, 1.f);
  self.setPosition({at.x, at.y + (target.y - at.y) * t, 0});

  // The subtraction does not stop at zero: launched at 10 along x, the body stands still after one
  // second and then gains speed the other way, which brings it back.
  if (body) body->velocity = body->velocity - startSpeed * float(self.world().time().deltaTime);

  // Just the x distance counts, so a catch can happen while a height gap remains.
  if (std::abs(at.x - target.x) < catchDistance) {
    host::World& w = self.world();
    if (host::SceneObject* holder = self.parentObject()) w.destroy(holder->handle());
    w.destroy(self.handle());
    sound::playAt(sound::kBoomerangCatch, self);
  }
}

}  // namespace projectile
