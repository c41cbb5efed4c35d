/*
 * Joins the Enemy core to the shared roaming. Each RoamState refers to this object's own fields,
 * so the waitTime that roamStep counts down carries over between frames.
 */
#include "enemies/enemy_bat.h"

#include "enemies/enemy_motion.h"

void EnemyBat::visitFields(host::FieldVisitor& v) {
  Enemy::visitFields(v);
  visitRoam(v, {speed, startWaitTime, waitTime, moveSpot, leftDownPos, rightUpPos});
}

void EnemyBat::onStart() {
  enemyStart();
  roamStart(object(), {speed, startWaitTime, waitTime, moveSpot, leftDownPos, rightUpPos});
}

void EnemyBat::onFrame() {
  enemyFrame();
  roamStep(object(), {speed, startWaitTime, waitTime, moveSpot, leftDownPos, rightUpPos});
}
