// The bat: flits between random points of a box given by two corner marks, hanging at each
// point for startWaitTime seconds. It never seeks the player; it hurts only by contact.
// The roaming itself is in enemy_motion.h, shared with the bat boss.
#pragma once

#include "enemies/enemy.h"

class EnemyBat : public Enemy {
 public:
  GK_COMPONENT(EnemyBat)

  float speed = 0;          // tuning: units/s
  float startWaitTime = 0;  // tuning: seconds of pause at each point
  float waitTime = 0;       // seconds of pause left at the current point
  host::ObjectRef moveSpot;     // tuning: the mark the bat flies to; moved to each new point
  host::ObjectRef leftDownPos;  // tuning: lower-left corner of the bat's area
  host::ObjectRef rightUpPos;   // tuning: upper-right corner of the bat's area

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;
};
