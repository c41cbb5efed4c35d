/*
 * Resolves its marks once at start, then lets patrolStep advance its speed, pause, index and
 * direction fields by reference every frame.
 */
#include "enemies/enemy_worm.h"

#include "enemies/enemy_motion.h"
#include "host/scene_object.h"

void EnemyWorm::visitFields(host::FieldVisitor& v) {
  Enemy::visitFields(v);
  visitPatrol(v, speed, waitTime, moveSpotPaths);
}

void EnemyWorm::onStart() {
  enemyStart();
  moveSpots = resolveMarks(object(), moveSpotPaths);
}

void EnemyWorm::onFrame() {
  enemyFrame();
  patrolStep(object(), moveSpots, {speed, waitTime, i, movingRight});
}
