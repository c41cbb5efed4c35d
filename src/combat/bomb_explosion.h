// The blast of a bomb's explosion: a short-lived trigger area that damages every enemy that
// enters it (one hit per entry) and the player when his hurt box enters it.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

class PlayerHealth;

class BombExplosion : public host::Component {
 public:
  GK_COMPONENT(BombExplosion)

  float destroyTime = 0;  // tuning: seconds the blast lasts
  int damage = 0;         // tuning: health taken from each enemy and from the player

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;

 private:
  host::Handle<PlayerHealth> playerHealth;
};
