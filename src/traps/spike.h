// Spikes: a trigger area that hurts the player once each time his hit box (the circle)
// starts touching it. Standing on the spikes does not hurt again until his hit box comes
// back on after the rest that follows a hit, which begins a new contact.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

class PlayerHealth;

class Spike : public host::Component {
 public:
  GK_COMPONENT(Spike)

  int damage = 0;                         // tuning: health taken a touch
  host::Handle<PlayerHealth> playerHealth;  // the player's, found at creation

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;
};
