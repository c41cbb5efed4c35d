// A health bottle: it stays where it lies and, touched by the player's body while his
// health is below its maximum, restores an amount drawn when it was made. At full health
// it is left lying for a later touch. Health above the maximum is trimmed by the HUD.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

class PlayerHealth;

class BottleHpObj : public host::Component {
 public:
  GK_COMPONENT(BottleHpObj)

  int minHP = 0;                            // tuning: lowest health restored, points
  int maxHP = 0;                            // tuning: one above the most health restored, points
  int randomHP = 0;                         // this bottle's amount, drawn at creation
  host::Handle<PlayerHealth> playerHealth;  // the player's, found at creation; not used further

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  void onCreate() override;
  void onTriggerBegin(host::Collider& other) override;
};
