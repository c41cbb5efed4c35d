/*
 * Runs the core's step, then turns and moves while playerInRange returns a player; otherwise
 * position and facing stay as they were.
 */
#include "enemies/enemy_ghost.h"

#include "enemies/enemy_motion.h"
#include "host/scene_object.h"
#include "host/world.h"

void EnemyGhost::visitFields(host::FieldVisitor& v) {
  Enemy::visitFields(v);
  visitChase(v, speed, detectionRadius);
}

void EnemyGhost::onStart() {
  enemyStart();
  playerTransform = findPlayer(object());
}

void EnemyGhost::onFrame() {
  enemyFrame();
  if (host::SceneObject* p = playerInRange(object(), playerTransform, detectionRadius)) {
    Flip();
    moveToward(object(), p->position(), speed);
  }
}

void EnemyGhost::Flip() {
  // The x scale becomes -1 with the player to the left and 1 otherwise.
  if (host::SceneObject* p = playerTransform.get()) faceToward(object(), *p, -1);
}
