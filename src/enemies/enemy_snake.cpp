/*
 * Runs the shared enemy steps, then lends its own patrol fields to patrolStep by reference, so
 * progress persists between frames.
 */
#include "enemies/enemy_snake.h"

#include "enemies/enemy_motion.h"
#include "host/scene_object.h"

void EnemySnake::visitFields(host::FieldVisitor& v) {
  Enemy::visitFields(v);
  visitPatrol(v, speed, waitTime, moveSpotPaths);
}

void EnemySnake::onStart() {
  enemyStart();
  moveSpots = resolveMarks(object(), moveSpotPaths);
}

void EnemySnake::onFrame() {
  enemyFrame();
  patrolStep(object(), moveSpots, {speed, waitTime, i, movingRight});
}
