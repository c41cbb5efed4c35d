/*
 * Hands its two tuned values to the EnemyBatBoss below it; a health of 0 or less, or an unset
 * platform, leaves the boss's own value standing.
 */
#include "enemies/bat_boss_holder.h"

#include "enemies/enemy_bat_boss.h"
#include "host/content.h"
#include "host/scene_object.h"

void BatBossHolder::visitFields(host::FieldVisitor& v) {
  v.field("health", health);
  v.field("successPlatform", successPlatform);
}

void BatBossHolder::onCreate() {
  EnemyBatBoss* boss = object().getComponentInChildren<EnemyBatBoss>();
  if (!boss) return;
  if (health > 0) boss->health = health;
  if (successPlatform) boss->successPlatform = successPlatform;
}
