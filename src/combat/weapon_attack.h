// The hit box of a melee weapon, an object under the player. Attack() plays the swing and
// switches the weapon's polygon trigger on for hitBoxTime seconds; every enemy or boss that
// enters it while it is on takes the weapon's damage, once per entry. Each attack starts
// its own switch-off, and none cancels an earlier one: a quick second swing ends when the
// first one's time is up.
#pragma once

#include <string>

#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/routine.h"

namespace host {
class Animator;
class PolygonCollider;
}  // namespace host

class WeaponAttack : public host::Component {
 public:
  GK_COMPONENT(WeaponAttack)

  float hitBoxTime = 0.25f;  // seconds the hit box stays on after an attack
  int damage = 2;            // health taken from each enemy or boss hit
  bool hitBoxAtStart = false;  // the hit box is on before the first swing (a weapon is carried sheathed)
  std::string swingSound = "swing_sword";  // tuning: the sound effect of a swing (audio/sfx/NAME.json)

  // Starts one swing.
  void Attack();
  bool hitBoxOn() const;

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;

 private:
  host::Handle<host::Animator> anim;
  host::Handle<host::PolygonCollider> hitBox;
  bool swung = false;

  void findParts();
  host::Routine disableHitBox();
};
