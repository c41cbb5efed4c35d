// A thrown bomb: it leaves along its own up and right axes, burns its fuse in game time,
// plays "Attack", and a moment later leaves its explosion behind and shakes the camera.
// The object goes bombDestroyTime after the throw; if that comes first, no blast comes.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/routine.h"

namespace host {
class Animator;
class Rigidbody;
class SceneObject;
class World;
}  // namespace host
class CameraShake;

class Bomb : public host::Component {
 public:
  GK_COMPONENT(Bomb)

  host::Handle<host::Rigidbody> rb2d;  // own body, found at creation
  float upSpeed = 0;                   // tuning: units/s along the bomb's own up axis
  float rightSpeed = 0;                // tuning: units/s along the bomb's own right axis
  float ignitionTime = 0;              // tuning: seconds from the throw to "Attack"
  float beforeHitBoxTime = 0;          // tuning: seconds from "Attack" to the explosion
  host::TemplateRef explosion;         // tuning: the blast left behind
  float bombDestroyTime = 0;           // tuning: seconds from the throw to the bomb's removal

  void visitFields(host::FieldVisitor& v) override;
  void onCreate() override;
  void onStart() override;

 private:
  host::Routine Attack();
  host::Routine ExplosionGen();

  host::Handle<host::Animator> anim;
  host::Handle<CameraShake> camShake;
};

// Shared by bombs and mines: the throw velocity along the object's own axes.
host::Vec2 throwVelocity(const host::SceneObject& o, float upSpeed, float rightSpeed);
// Shared by bombs and mines: the camera shake on the object tagged "CameraShakeManager".
host::Handle<CameraShake> findCameraShake(host::World& w);
// Shared by bombs and mines: the blast at the object, without rotation, and the heavy shake.
void explodeAt(host::SceneObject& o, const host::TemplateRef& explosion, const host::Handle<CameraShake>& camShake);
