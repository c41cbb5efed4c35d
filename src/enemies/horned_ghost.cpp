/*
 * Chases with its parent while measuring range and turning on its own object, so the holder's
 * other children move along but are not mirrored.
 */
#include "enemies/horned_ghost.h"

#include "enemies/enemy_motion.h"
#include "host/scene_object.h"
#include "host/world.h"

void HornedGhost::visitFields(host::FieldVisitor& v) {
  Enemy::visitFields(v);
  visitChase(v, speed, detectionRadius);
}

void HornedGhost::onStart() {
  enemyStart();
  playerTransform = findPlayer(object());
}

void HornedGhost::onFrame() {
  enemyFrame();
  if (host::SceneObject* p = playerInRange(object(), playerTransform, detectionRadius)) {
    Flip();
    host::SceneObject* holder = object().parentObject();
    // The holder is what heads for the player's position, so a ghost offset by 1 within it keeps
    // that offset.
    moveToward(holder ? *holder : object(), p->position(), speed);
  }
}

void HornedGhost::Flip() {
  if (host::SceneObject* p = playerTransform.get()) faceToward(object(), *p, 1);
}
