// The turret's straight shot: flies along its own right-pointing direction at `speed`
// (a negative speed flies left) and vanishes past its range or on hitting the player's hit
// box, whom it hurts once. Tagged "Bullet", so a raised shield destroys it.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/math.h"

namespace host {
class Rigidbody;
}
class PlayerHealth;

class Bullet : public host::Component {
 public:
  GK_COMPONENT(Bullet)

  int damage = 0;                          // tuning: health the player loses on a hit
  float speed = 0;                         // tuning: units/s along the shot's right-pointing direction
  float flyDistance = 0;                   // tuning: squared units from the start point before it vanishes
  host::Handle<host::Rigidbody> rb2d;      // this shot's body
  host::Handle<PlayerHealth> playerHealth;  // the player's health, found at creation
  host::Vec3 startPos;                     // where it was created

  void visitFields(host::FieldVisitor& v) override;
  void onCreate() override;
  void onFrame() override;
  void onTriggerBegin(host::Collider& other) override;
};
