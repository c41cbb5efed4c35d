/*
 * Throws a bomb and runs its fuse as two chained routines: Attack waits and sets the animation
 * trigger, then starts ExplosionGen, which waits again and sets off the blast through explodeAt.
 * The body is fetched in onCreate, so it is there when onStart sets the velocity. Removal is
 * scheduled in onStart too, so it runs alongside the fuse and does not wait for it.
 */
#include "combat/bomb.h"

#include "host/content.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "hud/camera_shake.h"

host::Vec2 throwVelocity(const host::SceneObject& o, float upSpeed, float rightSpeed) {
  // Subtracting the position leaves the axis alone. Its length is not normalised, so any scale
  // transformPoint applies carries over into the throw speed.
  host::Vec3 up = o.transformPoint({0, 1, 0}) - o.position();
  host::Vec3 right = o.transformPoint({1, 0, 0}) - o.position();
  return {up.x * upSpeed + right.x * rightSpeed, up.y * upSpeed + right.y * rightSpeed};
}

host::Handle<CameraShake> findCameraShake(host::World& w) {
  host::SceneObject* m = w.findWithTag("CameraShakeManager");
  return m ? m->getHandle<CameraShake>() : host::Handle<CameraShake>();
}

void explodeAt(host::SceneObject& o, const host::TemplateRef& explosion, const host::Handle<CameraShake>& camShake) {
  // An empty template only skips the blast object; the camera still shakes.
  if (explosion) o.world().instantiate(*explosion.def, o.position());
  if (CameraShake* s = camShake.get()) s->Shake1();
}

void Bomb::visitFields(host::FieldVisitor& v) {
  v.field("upSpeed", upSpeed).unit("units/s");
  v.field("rightSpeed", rightSpeed).unit("units/s");
  v.field("ignitionTime", ignitionTime).atLeast(0).unit("seconds");
  v.field("beforeHitBoxTime", beforeHitBoxTime).atLeast(0).unit("seconds");
  v.field("explosion", explosion).nonEmpty().doc("the explosion template");
  v.field("bombDestroyTime", bombDestroyTime).unit("seconds");
}

void Bomb::onCreate() { rb2d = object().getHandle<host::Rigidbody>(); }

void Bomb::onStart() {
  if (host::Rigidbody* rb = rb2d.get()) rb->velocity = throwVelocity(object(), upSpeed, rightSpeed);
  anim = object().getHandle<host::Animator>();
  startRoutine(Attack());
  camShake = findCameraShake(object().world());
  // This must outlast both waits together: with ignitionTime 2 and beforeHitBoxTime 0.5 the blast
  // is due at 2.5 seconds, so a value of 2 would remove the bomb before it.
  object().world().destroy(objectHandle(), bombDestroyTime);
}

host::Routine Bomb::Attack() {
  co_await host::Seconds{ignitionTime};
  if (host::Animator* a = anim.get()) a->setTrigger("Attack");
  startRoutine(ExplosionGen());
}

host::Routine Bomb::ExplosionGen() {
  co_await host::Seconds{beforeHitBoxTime};
  explodeAt(object(), explosion, camShake);
}
