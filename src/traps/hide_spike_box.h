// The striking area of a hidden spike: made when the spikes come up, it hurts the player's
// hit box as the spikes do (also when he is already standing in it as it appears) and
// removes itself after destroyTime.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

class PlayerHealth;

class HideSpikeBox : public host::Component {
 public:
  GK_COMPONENT(HideSpikeBox)

  float destroyTime = 0;                    // tuning: seconds the area lasts
  int damage = 0;                           // tuning: health taken a touch
  host::Handle<PlayerHealth> playerHealth;  // the player's, found at creation

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;
};
