// A magic bottle: it stays where it lies and, touched by the player's body, restores an
// amount of magic drawn when it was made, even at full magic (the HUD trims the surplus).
#pragma once

#include "host/component.h"
#include "host/fields.h"

class BottleMpObj : public host::Component {
 public:
  GK_COMPONENT(BottleMpObj)

  int minMP = 0;     // tuning: lowest magic restored, points
  int maxMP = 0;     // tuning: one above the most magic restored, points
  int randomMP = 0;  // this bottle's amount, drawn at creation

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  void onCreate() override;
  void onTriggerBegin(host::Collider& other) override;
};
