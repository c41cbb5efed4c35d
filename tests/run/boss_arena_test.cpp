// The boss arenas of the game's own content: the golem that only a blade hurts, met with a
// bow and beaten with the sword that waits by its entry.
#include <gtest/gtest.h>

#include "combat/arrow.h"
#include "combat/weapon_image.h"
#include "enemies/boss_health.h"
#include "host/rigidbody.h"
#include "hud/health_bar.h"
#include "rooms/door_enter_boss.h"
#include "run/player_enter.h"
#include "support/real_level.h"

namespace {

class BossArena : public RealLevel {
 protected:
  void pressKey(const char* control, int after = 1) {
    world->input().press(control);
    runFrames(1);
    world->input().release(control);
    runFrames(after);
  }
  void standAt(host::Vec3 at) {
    player->setPosition({at.x, at.y, player->position().z});
    if (auto* body = player->getComponent<host::Rigidbody>()) body->velocity = {0, 0};
    runFrames(2);
  }
  // Through the level's boss door into its arena, and over the entry that starts the fight.
  host::SceneObject* enterArena() {
    auto doors = all<DoorEnterBoss>();
    if (doors.size() != 1) return nullptr;
    DoorEnterBoss& door = *doors[0];
    door.onTriggerBegin(*player->getComponent<host::CapsuleCollider>());
    door.EnterBossRoom();
    host::SceneObject* arena = door.gb.get();
    if (!arena) return nullptr;
    runFrames(2);
    arena->getComponentInChildren<PlayerEnter>()->onTriggerBegin(*player->getComponent<host::CircleCollider>());
    runFrames(1);
    return arena;
  }
  int arrowsFlying() {
    int n = 0;
    world->forEachObject([&](host::SceneObject* o) { n += o->getComponent<Arrow>() != nullptr; });
    return n;
  }
};

TEST_F(BossArena, TheGolemShrugsOffArrowsAndFallsToTheSwordFoundByItsEntry) {
  load(4, 1);  // the third level meets the Stone Golem
  ASSERT_NE(player, nullptr);
  // He comes with a bow.
  standAt(player->position());
  world->instantiate(*realContent().templateAt("templates/pickups/bows/bow02.json"), player->position());
  runFrames(3);
  pressKey("<Keyboard>/i", 2);
  ASSERT_GE(WeaponImage::weaponID, 20) << "he carries a bow";

  host::SceneObject* arena = enterArena();
  ASSERT_NE(arena, nullptr);
  ASSERT_TRUE(GameController::isBossOn);
  host::SceneObject* golem = arena->findChild("StoneGolem");
  ASSERT_NE(golem, nullptr);
  const host::ObjectHandle golemHandle = golem->handle();
  BossHealth& health = *golem->getComponent<BossHealth>();
  const int full = health.health;
  host::SceneObject* success = arena->findChild("SuccessPlatform");
  ASSERT_NE(success, nullptr);

  // Arrows fly through it.
  bool shot = false;
  for (int i = 0; i < 4; ++i) {
    HealthBar::HealthCurrent = HealthBar::HealthMax;
    standAt(golem->position() + host::Vec3{-5, 0, 0});
    world->input().press("<Keyboard>/d");
    runFrames(2);
    world->input().release("<Keyboard>/d");
    pressKey("<Keyboard>/j");
    shot = shot || arrowsFlying() > 0;
    runFrames(40);
  }
  EXPECT_TRUE(shot) << "the bow shoots";
  EXPECT_EQ(health.health, full) << "arrows do not hurt a blade-only boss";
  EXPECT_FALSE(success->activeSelf());

  // The sword by the entry, then blade work.
  host::SceneObject* sword = arena->findChild("SwordPickup");
  ASSERT_NE(sword, nullptr);
  HealthBar::HealthCurrent = HealthBar::HealthMax;
  standAt(sword->position());
  runFrames(3);
  pressKey("<Keyboard>/i", 2);
  ASSERT_LT(WeaponImage::weaponID, 20) << "the sword replaces the bow";
  for (int swing = 0; swing < 120 && golemHandle; ++swing) {
    HealthBar::HealthCurrent = HealthBar::HealthMax;
    standAt(golemHandle->position() + host::Vec3{-1.3f, 0, 0});
    world->input().press("<Keyboard>/d");
    runFrames(1);
    world->input().release("<Keyboard>/d");
    pressKey("<Keyboard>/j", 20);
  }
  EXPECT_FALSE(golemHandle) << "the golem falls to the sword";
  runFrames(1);
  EXPECT_TRUE(success->activeSelf()) << "its fall opens the way on";
  EXPECT_TRUE(success->findChild("LevelExit")->activeInHierarchy());
}

}  // namespace
