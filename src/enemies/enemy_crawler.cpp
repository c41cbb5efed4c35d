/*
 * Joins the Enemy core to the shared patrol: mark names become references once, at start, and
 * patrolStep keeps its progress in this object's fields.
 */
#include "enemies/enemy_crawler.h"

#include "enemies/enemy_motion.h"
#include "host/scene_object.h"

void EnemyCrawler::visitFields(host::FieldVisitor& v) {
  Enemy::visitFields(v);
  visitPatrol(v, speed, waitTime, moveSpotPaths);
}

void EnemyCrawler::onStart() {
  enemyStart();
  moveSpots = resolveMarks(object(), moveSpotPaths);
}

void EnemyCrawler::onFrame() {
  enemyFrame();
  patrolStep(object(), moveSpots, {speed, waitTime, i, movingRight});
}
