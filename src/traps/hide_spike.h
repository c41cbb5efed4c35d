// A hidden spike: flat on the floor until the player's hit box steps on it; half a second
// later the spikes come up ("Attack") and a striking area is made on the spot, which hurts
// him only if he is still there. Every step starts its own strike.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/routine.h"

namespace host {
class Animator;
}

class HideSpike : public host::Component {
 public:
  GK_COMPONENT(HideSpike)

  static constexpr float kStrikeDelay = 0.5f;  // s from the step to the strike

  host::TemplateRef hideSpikeBox;      // tuning: the striking area made at each strike
  host::Handle<host::Animator> anim;   // this object's animator, found at creation

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;

 private:
  host::Routine SpikeAttack();
};
