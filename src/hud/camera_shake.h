// The camera's four canned shakes. Each fires the trigger of its name on the rig's animation
// controller; while the controller plays a shake state, the object it animates (the camera,
// a child of the follow object, so following and shaking never fight) is pushed off its
// rest position along that shake's curve, and it is back at rest when the state ends.
//
//   Shake0  a short light jolt (a blocked bullet)
//   Shake1  a heavy, slowly dying rumble (explosions, a hit barrel)
//   Shake2  a sideways sway
//   Shake3  a vertical bounce
//
// The player's comfort choice (PlayerPreferences) scales every curve, or with shaking off
// fires nothing at all.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/math.h"

class CameraShake : public host::Component {
 public:
  GK_COMPONENT(CameraShake)

  host::ObjectRef camAnim;  // tuning: the object whose Animator plays the shakes

  void Shake0();
  void Shake1();
  void Shake2();
  void Shake3();
  void RandomShake();

  // Offset of a shake from rest, in world units, at a normalized time 0..1 of its state;
  // zero outside 0..1 and for an unknown shake number.
  static host::Vec2 curve(int shake, double t);

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onStart() override;
  void onAfterFrame() override;

 private:
  void fire(const char* trigger);
  host::Vec3 rest_;  // the animated object's local position when no shake plays
  bool shaking_ = false;
};
