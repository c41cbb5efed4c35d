// The slime princess's boomerang, thrown from the item slot as "SlimePrincess". It flies out
// along its own right axis, spins, drifts towards the player's height, is slowed by its own
// launch velocity every second (it stops one second after the throw and flies back, ever
// faster) and is caught within kCatchDistance of the player's x, which removes it and the
// holder it sits under. It hurts nobody: every enemy it touches becomes its child and is
// carried off, turning with it, and goes with it when it is caught, leaving no drop.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/math.h"

namespace host {
class Rigidbody;
}  // namespace host
class CameraShake;

class BoomerangSlimeP : public host::Component {
 public:
  GK_COMPONENT(BoomerangSlimeP)

  static constexpr float kCatchDistance = 0.5f;  // world units along x

  float speed = 8;         // tuning: units per second at launch
  int damage = 0;          // tuning: not dealt; it carries enemies off instead
  float rotateSpeed = 12;  // tuning: degrees per frame of spin
  host::ObjectRef rb2d;    // tuning: the object whose body flies; empty: this object
  float tuning = 0.05f;    // tuning: 0 to 1, share of the height gap to the player closed each frame
  host::ObjectHandle playerTransform;     // the player, found at start
  host::ObjectHandle BoomerangTransform;  // its own object
  host::Vec2 startSpeed;                  // units/s: the launch velocity
  host::Handle<CameraShake> camShake;     // found at start; not used

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;
  void onTriggerBegin(host::Collider& other) override;

 private:
  // Makes the enemy a child of the boomerang and takes it out of the fight: its own
  // behaviour (movement, attacks, contact damage, the drop at death), its body and its
  // shapes are switched off, so it rides where the boomerang takes it; only its sprite and
  // animation go on.
  void Carry(host::SceneObject& enemy);
  host::Handle<host::Rigidbody> body;
};
