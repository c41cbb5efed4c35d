// A wooden barrel standing in a room. A hit with a melee weapon (anything tagged "Weapon")
// breaks it: it plays "Explode", stops being solid, throws one random reward straight up
// through the RandomItemGen on the same object and is removed destroyTime later. Arrows and
// fire balls only play its "Explode" and shake the camera themselves; it stays standing.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

namespace host {
class Animator;
class BoxCollider;
}  // namespace host
class CameraShake;
class RandomItemGen;

class WoodenBarrel : public host::Component {
 public:
  GK_COMPONENT(WoodenBarrel)

  host::ObjectRef anim;                   // tuning: an animator's object, not used
  float destroyTime = 0;                  // tuning: s from the break to the removal
  host::Handle<host::Animator> myAnim;    // its own animator, found at start
  host::Handle<host::BoxCollider> myBox2D;  // its own box, found at start
  host::Handle<CameraShake> camShake;     // the camera's shakes, found at start; not used here
  host::Handle<RandomItemGen> rndItemGen;  // the reward thrower on the same object

  bool isBroken() const { return broken; }

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;

 private:
  bool broken = false;  // one break, one reward, even if two weapons arrive in the same step
};
