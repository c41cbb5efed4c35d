// A new level cannot be lost before the player moves: no enemy is placed near where he
// starts, and nothing hurts him in the level's first second.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy.h"
#include "enemies/enemy_turret.h"
#include "host/collider.h"
#include "hud/health_bar.h"
#include "level/level_generator.h"
#include "player/player_health.h"
#include "support/real_level.h"

namespace {

class FairStart : public RealLevel {};

TEST_F(FairStart, NoEnemyStartsNearThePlayerInAnyOfFortySeeds) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    load(2, seed);
    ASSERT_NE(player, nullptr);
    const host::Vec3 start = player->position();
    for (Enemy* e : all<Enemy>()) {
      if (e->object().getComponent<EnemyTurret>()) continue;  // turrets stand in the room's own drawing
      EXPECT_GT(std::sqrt(host::sqrMagnitude(e->object().position() - start)), LevelGenerator::kSafeStartRadius)
          << "seed " << seed << ": " << e->object().name();
    }
    const int health = HealthBar::HealthCurrent;
    runFrames(60);  // a second of standing still
    EXPECT_EQ(HealthBar::HealthCurrent, health) << "seed " << seed;
  }
}

TEST_F(FairStart, NothingHurtsThePlayerInTheLevelsFirstSecond) {
  load(2, 1);
  auto* health = player->getComponent<PlayerHealth>();
  const int before = HealthBar::HealthCurrent;
  health->DamagePlayer(3);
  runFrames(55);
  health->DamagePlayer(3);
  EXPECT_EQ(HealthBar::HealthCurrent, before);
  runFrames(10);
  health->DamagePlayer(3);
  EXPECT_EQ(HealthBar::HealthCurrent, before - 3);
}

}  // namespace
