// In a real level, J swings the carried weapon into the enemy next to the player.
#include <gtest/gtest.h>

#include "combat/weapon_image.h"
#include "enemies/enemy.h"
#include "support/real_level.h"

namespace {

class RealAttack : public RealLevel {};

TEST_F(RealAttack, PressingJNextToAnEnemyHurtsIt) {
  load(2, 1);
  ASSERT_LT(WeaponImage::weaponID, WeaponImage::kFirstBowID) << "a run starts with a melee weapon";
  ASSERT_TRUE(WeaponImage::currentWeaponObj);
  std::vector<Enemy*> enemies = all<Enemy>();
  ASSERT_FALSE(enemies.empty());
  Enemy& enemy = *enemies.front();
  const int full = enemy.health;
  // Stand just left of it, facing right, with the weapon's reach over it.
  host::Vec3 at = enemy.object().position();
  player->setPosition({at.x - 0.8f, at.y, at.z});
  player->setLocalEulerAngles({});
  runFrames(1);
  world->input().press("<Keyboard>/j");
  runFrames(3);
  world->input().release("<Keyboard>/j");
  EXPECT_LT(enemy.health, full);
}

}  // namespace
