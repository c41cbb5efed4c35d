// The bow's arrow on the game's own templates: straight flight, hits that do not stop it,
// and its end past its range.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/arrow.h"
#include "enemies/boss_health.h"
#include "enemies/enemy.h"
#include "enemies/enemy_scene.h"
#include "host/fields.h"

namespace {

// Adds a shot of the real arrow template to the enemy scene; turn is in degrees about the vertical
// axis, so 180 sends it left.
class ArrowFlight : public EnemyScene {
 protected:
  host::SceneObject* shoot(host::Vec3 at, float turn = 0) { return world->instantiate(tmpl("projectiles/arrow01"), at, {0, turn, 0}); }
};

TEST_F(ArrowFlight, IsRemovedInTheFirstFrameBeyondItsRange) {
  const host::Vec3 start{0, 5, 0};
  host::SceneObject* a = shoot(start, 180);
  const Arrow& arrow = *a->getComponent<Arrow>();
  // The tuned distance is a squared length, hence the root. step is the way flown in one frame at
  // 60 frames a second.
  const float range = std::sqrt(arrow.arrawDistance), step = arrow.speed / 60;
  host::ObjectHandle h = a->handle();
  host::Vec3 last = start;
  for (int i = 0; i < 600 && h; ++i) {
    // Noted before each frame, since the arrow's position can't be read once it has been removed.
    last = h->position();
    runFrames(1);
  }
  ASSERT_FALSE(h);
  EXPECT_LT(last.x, start.x) << "turned half about the vertical it flies left";
  float d = std::sqrt(host::sqrMagnitude(last - start));
  EXPECT_LE(d, range);
  // The last position seen lies within the range and one more step would pass it; the extra 1%
  // absorbs rounding.
  EXPECT_GT(d + step * 1.01f, range) << "gone in the first frame past its range";
}

TEST_F(ArrowFlight, HurtsEveryEnemyOnItsWayOnceAndLeavesPlayerAndBossesAlone) {
  std::vector<Enemy*> row;
  for (float x : {2.f, 4.f, 6.f}) row.push_back(spawn("treasure_box", {x, kSpawnHeight, 0})->getComponentInChildren<Enemy>());
  // The boss is built by hand with just the parts a hit needs: tag, health and a trigger box.
  host::SceneObject* boss = world->createObject("Boss");
  boss->setTag("Boss");
  boss->setLocalPosition({33, 0.85f, 0});
  auto* bossHealth = boss->addComponent<BossHealth>();
  bossHealth->health = 30;
  bossHealth->floatPoint.def = &tmpl("effects/floating_points");
  boss->addComponent<host::BoxCollider>()->isTrigger = true;
  runFrames(1);
  // All three come from one template, so one reading serves for the row.
  const int full = row[0]->health;

  host::ObjectHandle first = shoot({0, kSpawnHeight, 0})->handle();
  host::ObjectHandle second = shoot({27, 0.85f, 0})->handle();
  const int damage = first->getComponent<Arrow>()->damage;
  runSeconds(0.55f);
  for (Enemy* e : row) EXPECT_EQ(e->health, full - damage);
  EXPECT_TRUE(first) << "hits do not stop it";
  // From 27 this is over 6.5 units of flight, beyond the boss's centre at 33.
  EXPECT_GT(second->position().x, 33.5f) << "it passed the player and the boss";
  EXPECT_EQ(HealthBar::HealthCurrent, 20);
  EXPECT_EQ(bossHealth->health, 30);
}

}  // namespace
