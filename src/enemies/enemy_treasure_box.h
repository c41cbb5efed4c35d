// The mimic: a chest that, while the player is within detectionRadius (a squared distance),
// fires its "Attack" animation and slides toward him along its own height only.
#pragma once

#include "enemies/enemy.h"

class EnemyTreasureBox : public Enemy {
 public:
  GK_COMPONENT(EnemyTreasureBox)

  float speed = 0;               // tuning: units/s
  float detectionRadius = 0;     // tuning: squared units (25 means 5 units)
  host::ObjectHandle playerTransform;  // the player, found at start

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;

 private:
  void Flip();
};
