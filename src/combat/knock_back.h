// Pushes an enemy that touches this trigger horizontally away from it: the enemy's body is
// made dynamic without gravity, given a sideways impulse, and after knockTime gets back the
// velocity it had and turns kinematic again (its gravity stays off). One saved velocity per
// component: enemies pushed within one knockTime all get the latest one's back.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/math.h"
#include "host/routine.h"

namespace host {
class Rigidbody;
}  // namespace host

class KnockBack : public host::Component {
 public:
  GK_COMPONENT(KnockBack)

  float thrust = 4;        // kg * units / s: length of the push before its vertical part is dropped
  float knockTime = 0.2f;  // seconds the enemy is left to the push

  host::Vec2 enemySpeed;   // velocity of the latest enemy touched, at the moment of contact

  void visitFields(host::FieldVisitor& v) override;
  void onTriggerBegin(host::Collider& other) override;

 private:
  host::Routine KnockBackEnemy(host::Handle<host::Rigidbody> body);
};
