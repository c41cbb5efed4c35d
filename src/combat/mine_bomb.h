// A thrown mine: it flies off like a bomb and then lies still until an enemy, or the
// player's body, touches it. Every such touch lights a fuse ("Attack" after ignitionTime,
// the explosion beforeHitBoxTime later) and asks for the mine's removal destroyTime later;
// the first of those removals wins, and only fuses that burn out before it explode.
// A mine is laid inside its thrower's body: a touch of his that begins in the mine's first
// physics step does not arm it, so he can walk away; coming back over it does.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/routine.h"

namespace host {
class Animator;
class Rigidbody;
}  // namespace host
class CameraShake;

class MineBomb : public host::Component {
 public:
  GK_COMPONENT(MineBomb)

  host::Handle<host::Rigidbody> rb2d;  // own body, found at creation
  float upSpeed = 0;                   // tuning: units/s along the mine's own up axis
  float rightSpeed = 0;                // tuning: units/s along the mine's own right axis
  float ignitionTime = 0;              // tuning: seconds from an arming touch to "Attack"
  float beforeHitBoxTime = 0;          // tuning: seconds from "Attack" to the explosion
  host::TemplateRef explosion;         // tuning: the blast left behind
  float destroyTime = 0;               // tuning: seconds from the first arming touch to removal

  void visitFields(host::FieldVisitor& v) override;
  void onCreate() override;
  void onStart() override;
  void onPhysicsStep() override { ++steps; }
  void onTriggerBegin(host::Collider& other) override;

 private:
  host::Routine Attack();
  host::Routine EnableHitBox();

  host::Handle<host::Animator> anim;
  host::Handle<CameraShake> camShake;
  int steps = 0;  // physics steps since the mine was made
};
