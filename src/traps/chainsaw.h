// A spinning saw: it cuts the player once each time his hit box starts touching it, like
// the spikes. The spin is only its animation.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

class PlayerHealth;

class Chainsaw : public host::Component {
 public:
  GK_COMPONENT(Chainsaw)

  int damage = 0;                           // tuning: health taken a touch
  host::Handle<PlayerHealth> playerHealth;  // the player's, found at creation

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;
};
