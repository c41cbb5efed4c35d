// A thrown boomerang: launched along its own right axis, it spins, drifts towards the
// player's height, is slowed by its own launch velocity every second (so it stops one
// second after the throw and then flies back, ever faster) and is caught once it is within
// kCatchDistance of the player's x; catching removes it and the object it sits under.
// It hurts enemies only; barrels, bosses and the player are left alone.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/math.h"

namespace host {
class Rigidbody;
}  // namespace host

class Boomerang : public host::Component {
 public:
  GK_COMPONENT(Boomerang)

  static constexpr float kCatchDistance = 0.5f;  // world units along x

  float speed = 8;         // units per second at launch
  int damage = 2;          // health taken from each enemy hit
  float rotateSpeed = 12;  // degrees per frame of spin
  host::ObjectRef rb2d;    // the object whose body flies; empty: this object
  float tuning = 0.05f;    // 0 to 1: share of the height gap to the player closed each frame

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;
  void onTriggerBegin(host::Collider& other) override;

 private:
  host::ObjectHandle player;
  host::Vec2 startSpeed;
  host::Handle<host::Rigidbody> body;
};
