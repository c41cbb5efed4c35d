/*
 * Puts the platform switch ahead of the core's death step, so both happen in one frame.
 */
#include "enemies/enemy_dark_wizard.h"

#include "host/scene_object.h"

void EnemyDarkWizard::visitFields(host::FieldVisitor& v) {
  Enemy::visitFields(v);
  v.field("successPlatform", successPlatform);
}

void EnemyDarkWizard::onFrame() {
  if (health <= 0)
    if (host::SceneObject* p = successPlatform.get()) p->setActive(true);
  enemyFrame();
}
