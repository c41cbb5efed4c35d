// A thrown fire ball: flies along its own right axis at `speed`, hurts every enemy it passes
// through, plays a barrel's breaking animation with a camera shake, and burns out once it
// is farther from the player (where he is now) than kRange allows.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

namespace host {
class Rigidbody;
}  // namespace host

class CameraShake;

class FireBall : public host::Component {
 public:
  GK_COMPONENT(FireBall)

  static constexpr float kRange = 120;  // squared world units from the player (about 10.95 units)

  float speed = 8;        // units per second
  int damage = 3;         // health taken from each enemy hit
  host::ObjectRef rg2d;   // the object whose body flies; empty: this object

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;
  void onTriggerBegin(host::Collider& other) override;

 private:
  host::ObjectHandle player;
  host::Handle<CameraShake> camShake;
};
