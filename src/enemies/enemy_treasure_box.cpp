/*
 * Chases the player along x only: playerInRange gates the trigger, the turn and the step, in that
 * order.
 */
#include "enemies/enemy_treasure_box.h"

#include "enemies/enemy_motion.h"
#include "host/render/animator.h"
#include "host/scene_object.h"
#include "host/world.h"

void EnemyTreasureBox::visitFields(host::FieldVisitor& v) {
  Enemy::visitFields(v);
  visitChase(v, speed, detectionRadius);
}

void EnemyTreasureBox::onStart() {
  enemyStart();
  playerTransform = findPlayer(object());
}

void EnemyTreasureBox::onFrame() {
  enemyFrame();
  host::SceneObject& self = object();
  if (host::SceneObject* p = playerInRange(self, playerTransform, detectionRadius)) {
    if (anim) anim->setTrigger("Attack");
    Flip();
    host::Vec3 at = self.position();
    // Keeping its own y and z in the target spends the whole step on x, so a player overhead does
    // not lift it.
    moveToward(self, {p->position().x, at.y, at.z}, speed);
  }
}

void EnemyTreasureBox::Flip() {
  if (host::SceneObject* p = playerTransform.get()) faceToward(object(), *p, 1);
}
