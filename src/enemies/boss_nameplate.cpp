/*
 * Answers the boss bar's queries by looking up the health component on its own object at each
 * call. An Enemy takes precedence over a BossHealth if both are there.
 */
#include "enemies/boss_nameplate.h"

#include <algorithm>
#include <cmath>

#include "enemies/boss_health.h"
#include "enemies/enemy.h"
#include "host/content.h"
#include "host/scene_object.h"
#include "host/strings.h"

std::string BossNameplate::shownName() const { return nameKey.empty() ? bossName : host::Strings::get(nameKey); }

void BossNameplate::onStart() {
  started_ = true;
  if (const BossHealth* b = object().getComponent<BossHealth>()) startHealth_ = b->health;
}

int BossNameplate::health() const {
  if (const Enemy* e = object().getComponent<Enemy>()) return std::max(0, e->health);
  if (const BossHealth* b = object().getComponent<BossHealth>()) return std::max(0, b->health);
  return 0;
}

int BossNameplate::maxHealth() const {
  if (const Enemy* e = object().getComponent<Enemy>())
    return e->maxHP > 0 ? int(std::lround(e->maxHP)) : std::max(0, e->health);  // before its start: health so far
  // BossHealth keeps no maximum of its own, so the value saved by onStart stands in: started at 50
  // and now at 20, this still gives 50.
  if (const BossHealth* b = object().getComponent<BossHealth>()) return std::max(0, started_ ? startHealth_ : b->health);
  return 0;
}
