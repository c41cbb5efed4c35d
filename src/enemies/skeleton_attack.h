// The skeleton's swing: fires "Attack" and opens its hit area (the polygon collider on the
// same object) startTime after the swing, for `time` seconds. The area hurts the player
// through the enemy's contact damage. Swings that overlap each keep their own schedule.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/routine.h"

namespace host {
class Animator;
class PolygonCollider;
}  // namespace host

class SkeletonAttack : public host::Component {
 public:
  GK_COMPONENT(SkeletonAttack)

  int damage = 0;         // tuning: kept for the template; the hit area deals the enemy's damage
  float startTime = 0;    // tuning: seconds from the swing to the opening of the hit area
  float time = 0;         // tuning: seconds the hit area stays open
  host::Handle<host::Animator> anim;                  // found at creation
  host::Handle<host::PolygonCollider> _collider2D;    // the hit area, found at creation

  // Starts one swing.
  void Attack();

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;

 private:
  host::Routine StartAttack();
  host::Routine disableHitBox();
};
