// The ghost: floats straight at a player who comes within detectionRadius (a squared
// distance) and stays put otherwise. It hurts only by contact.
#pragma once

#include "enemies/enemy.h"

class EnemyGhost : public Enemy {
 public:
  GK_COMPONENT(EnemyGhost)

  float speed = 0;               // tuning: units/s
  float detectionRadius = 0;     // tuning: squared units (25 means 5 units)
  host::ObjectHandle playerTransform;  // the player, found at start

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;

 private:
  void Flip();
};
