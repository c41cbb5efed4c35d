#include "enemies/boss_defeat_switch.h"

#include "enemies/boss_health.h"
#include "host/scene_object.h"

void BossDefeatSwitch::onStart() {
  const BossHealth* b = object().getComponent<BossHealth>();
  wasAlive = b && b->health > 0;
}

void BossDefeatSwitch::onDestroy() {
  // The object is going: its components are no longer live, but still there to read.
  const BossHealth* b = object().getComponent<BossHealth>();
  if (!wasAlive || !b || b->health > 0) return;
  host::SceneObject* p = successPlatform.get();
  if (p && !p->destroyPending()) p->setActive(true);  // not when it goes with the boss
}
