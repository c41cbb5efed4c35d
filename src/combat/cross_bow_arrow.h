// A crossbow's bolt: flies like a bow's arrow along its own right axis, hurts every enemy it
// passes through, plays a barrel's breaking animation with a camera shake, and is removed
// once it is farther from where it started than the square root of arrawDistance.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/math.h"

namespace host {
class Rigidbody;
}  // namespace host

class CameraShake;

class CrossBowArrow : public host::Component {
 public:
  GK_COMPONENT(CrossBowArrow)

  int damage = 2;            // health taken from each enemy hit
  float speed = 12;          // units per second
  float arrawDistance = 80;  // squared world units: removed beyond this from its start

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  void onStart() override;
  void onFrame() override;
  void onTriggerBegin(host::Collider& other) override;

 private:
  host::Handle<host::Rigidbody> rb;
  host::Vec3 startPos;
  host::Handle<CameraShake> camShake;
};
