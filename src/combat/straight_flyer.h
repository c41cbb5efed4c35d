// What a bow's arrow and a crossbow's bolt are: a shot that flies straight along its own
// right axis at `speed`, hurts every enemy it passes through (once per entry), plays a
// barrel's breaking animation with a camera shake, and flies on; it is removed once it is
// farther from where it started than the square root of arrawDistance. The player and
// bosses are left alone.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/math.h"

namespace host {
class Rigidbody;
}  // namespace host

class CameraShake;

class StraightFlyer : public host::Component {
 public:
  int damage = 2;             // health taken from each enemy hit
  float speed = 12;           // units per second
  float arrawDistance = 100;  // squared world units: removed beyond this from its start

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;
  void onTriggerBegin(host::Collider& other) override;

 protected:
  StraightFlyer(float distance, std::string_view launch) : arrawDistance(distance), launchSound(launch) {}

 private:
  std::string_view launchSound;  // heard as it leaves the bow
  host::Handle<host::Rigidbody> rb;
  host::Vec3 startPos;
  host::Handle<CameraShake> camShake;
};
