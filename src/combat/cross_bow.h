// A thrown crossbow: launched along its own up and right axes, it lands on its first
// trigger contact with anything and from then on fires a bolt at its position plus `pos`
// (world axes), turned as it is, once per tick of its re-arm clock, until ArrowQuantity
// runs out; then it plays "NoArrow" and stays where it lies.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/math.h"

namespace host {
class Animator;
class Rigidbody;
}  // namespace host

class CrossBow : public host::Component {
 public:
  GK_COMPONENT(CrossBow)

  int ArrowQuantity = 3;       // bolts fired before it runs dry
  float upSpeed = 4;           // units per second along its own up axis at launch
  float rightSpeed = 3;        // units per second along its own right axis at launch
  host::Vec3 pos;              // world units: bolt start offset, in world axes
  host::TemplateRef arrow;     // the bolt
  float coolDownTime = 0.6f;   // seconds: period of its re-arm clock

  bool landed() const { return isGround; }
  bool loaded() const { return hasArrow; }

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;
  void onTriggerBegin(host::Collider& other) override;

 private:
  host::Handle<host::Rigidbody> rb;
  host::Handle<host::Animator> anim;
  float nextFireTime = 0;  // seconds of game time: next tick of the re-arm clock
  bool canShoot = false;
  bool isGround = false;
  bool hasArrow = true;
};
