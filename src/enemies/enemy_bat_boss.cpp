/*
 * Adds roaming and a platform switch to the Enemy core. onFrame tests health before enemyFrame, so
 * the platform goes on in the same frame in which the boss is destroyed and its drop appears.
 */
#include "enemies/enemy_bat_boss.h"

#include "enemies/enemy_motion.h"
#include "host/scene_object.h"

void EnemyBatBoss::visitFields(host::FieldVisitor& v) {
  Enemy::visitFields(v);
  visitRoam(v, {speed, startWaitTime, waitTime, moveSpot, leftDownPos, rightUpPos});
  v.field("successPlatform", successPlatform);
}

void EnemyBatBoss::onStart() {
  enemyStart();
  roamStart(object(), {speed, startWaitTime, waitTime, moveSpot, leftDownPos, rightUpPos});
}

void EnemyBatBoss::onFrame() {
  if (health <= 0)
    if (host::SceneObject* p = successPlatform.get()) p->setActive(true);
  enemyFrame();
  roamStep(object(), {speed, startWaitTime, waitTime, moveSpot, leftDownPos, rightUpPos});
}
