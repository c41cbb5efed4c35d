// A pool of venom on the floor: it burns the player once each time his hit box starts
// touching it; wading on does not hurt again until his hit box comes back after its rest.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

class PlayerHealth;

class VenomPool : public host::Component {
 public:
  GK_COMPONENT(VenomPool)

  int damage = 0;                           // tuning: health taken a touch
  host::Handle<PlayerHealth> playerHealth;  // the player's, found at creation

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;
};
