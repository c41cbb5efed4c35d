// What a bomb's or a mine's blast does to whatever its area touches: an enemy takes the
// damage through its Enemy component, and the player takes it, but only when the shape
// that entered is his circle-shaped hurt box.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

namespace host {
class Collider;
}
class PlayerHealth;

void explosionHit(host::Collider& other, int damage, const host::Handle<PlayerHealth>& playerHealth);

// A blast: a short-lived trigger area that lets explosionHit() reach whatever enters it (one
// hit per entry) and removes itself after destroyTime. Bombs and mines each name their own.
class Explosion : public host::Component {
 public:
  float destroyTime = 0;  // tuning: seconds the blast lasts
  int damage = 0;         // tuning: health taken from each enemy and from the player

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;

 protected:
  Explosion() = default;

 private:
  host::Handle<PlayerHealth> playerHealth;
};
