// The bat boss: the enemy core with exactly the bat's roaming inside its area marks (see
// enemy_motion.h). It has no attack beyond contact damage. When its health is 0 or less it
// switches on the arena's success platform, then the core's death step drops and removes it.
#pragma once

#include "enemies/enemy.h"

class EnemyBatBoss : public Enemy {
 public:
  GK_COMPONENT(EnemyBatBoss)
  bool isBoss() const override { return true; }

  float speed = 0;          // tuning: units/s
  float startWaitTime = 0;  // tuning: seconds of pause at each point
  float waitTime = 0;       // seconds of pause left at the current point
  host::ObjectRef moveSpot;     // tuning: the mark the boss flies to; moved to each new point
  host::ObjectRef leftDownPos;  // tuning: lower-left corner of its area
  host::ObjectRef rightUpPos;   // tuning: upper-right corner of its area
  host::ObjectRef successPlatform;  // tuning: switched on at its death; may name nothing

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;
};
