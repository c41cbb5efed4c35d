// The horned ghost: chases like the ghost, but it moves its holder (its parent) so the
// holder's other children come along; its picture faces the other way from the ghost's.
#pragma once

#include "enemies/enemy.h"

class HornedGhost : public Enemy {
 public:
  GK_COMPONENT(HornedGhost)

  float speed = 0;               // tuning: units/s
  float detectionRadius = 0;     // tuning: squared units (25 means 5 units)
  host::ObjectHandle playerTransform;  // the player, found at start

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;

 private:
  void Flip();
};
