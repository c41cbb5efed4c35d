// What a player hears: the game's actions play their sound effects (listed by the effects
// player whether or not an audio device is open), each from where it happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "combat/weapon_attack.h"
#include "combat/weapon_image.h"
#include "enemies/enemy.h"
#include "host/content.h"
#include "host/rigidbody.h"
#include "host/sfx.h"
#include "player/player_controller.h"
#include "player/player_health.h"
#include "host/ui/ui_focus.h"
#include "sound/sounds.h"
#include "sound/ui_sounds.h"
#include "support/real_level.h"

namespace {

// Performs game actions in a loaded scene and looks for their names in the effects player's list
// of recent sounds. That list is static and keeps growing across actions, so a test clears it just
// before what it wants to hear; otherwise an older entry could satisfy the check. heard finds a
// name anywhere in the list, while comparisons with the whole list also prove that nothing else
// played.
class ActionSounds : public RealLevel {
 protected:
  bool heard(const std::string& name) const {
    const auto& r = host::Sfx::recent();
    return std::find(r.begin(), r.end(), name) != r.end();
  }
  // The template lookup is dereferenced unchecked, so the path has to exist. The World owns the
  // new object.
  host::SceneObject* spawn(const char* path, host::Vec3 at) {
    return world->instantiate(*realContent().templateAt(path), at);
  }
};

TEST_F(ActionSounds, MovingFightingAndTakingLootAreHeard) {
  load(2, 1);
  runFrames(30);  // standing on the start room's floor
  auto* controller = player->getComponent<PlayerController>();
  ASSERT_TRUE(controller->IsGrounded());

  host::Sfx::clearRecent();
  controller->Jump();
  EXPECT_TRUE(heard("jump"));
  // Few enough frames that he is still off the floor, so the next Jump is the one in the air.
  runFrames(6);
  controller->Jump();
  EXPECT_TRUE(heard("air_jump"));
  runFrames(120);  // back down
  EXPECT_TRUE(heard("land"));

  // Each melee weapon kind swings with its own sound, named in its template.
  WeaponAttack* weapon = WeaponImage::weaponAttack.get();
  ASSERT_NE(weapon, nullptr);
  host::Sfx::clearRecent();
  weapon->Attack();
  EXPECT_EQ(host::Sfx::recent(), std::vector<std::string>{weapon->swingSound});
  std::set<std::string> swings;
  for (const char* path : {"templates/weapons/00_sword.json", "templates/weapons/01_axe.json",
                           "templates/weapons/02_spear.json"}) {
    // Spawned far below the level, where the weapons meet neither the player nor an enemy.
    auto* attack = spawn(path, {0, -500, 0})->getComponentInChildren<WeaponAttack>();
    ASSERT_NE(attack, nullptr) << path;
    // A set drops repeats, so two weapons sharing a sound would leave 2 entries and fail the size
    // check below.
    swings.insert(attack->swingSound);
    EXPECT_NE(std::find(sound::kAll.begin(), sound::kAll.end(), attack->swingSound), sound::kAll.end()) << path;
  }
  EXPECT_EQ(swings.size(), 3u);

  host::Sfx::clearRecent();
  spawn("templates/loot/coin.json", player->position());
  runFrames(3);
  EXPECT_TRUE(heard("coin"));

  host::Sfx::clearRecent();
  player->getComponent<PlayerHealth>()->DamagePlayer(1);
  EXPECT_EQ(host::Sfx::recent(), std::vector<std::string>{"player_hurt"});
}

TEST_F(ActionSounds, AnEnemyIsHeardWhenHitAndWhenItFalls) {
  load(2, 1);
  std::vector<Enemy*> enemies = all<Enemy>();
  ASSERT_FALSE(enemies.empty());
  Enemy* e = enemies.front();
  host::Sfx::clearRecent();
  e->TakeDamage(1);
  EXPECT_TRUE(heard("enemy_hit"));
  // Deals exactly the health that is left after the first hit, so it is fatal whatever the enemy
  // started with.
  e->TakeDamage(e->health);
  runFrames(1);
  EXPECT_TRUE(heard("enemy_death"));
}

TEST_F(ActionSounds, ATombstoneThudsOnceWhenItLands) {
  load(2, 1);
  runFrames(30);
  host::Sfx::clearRecent();
  host::SceneObject* stone = spawn("templates/tombstone.json", player->position() + host::Vec3{0, 3, 0});
  // Thrown upwards first, so it rises before it falls; the 120 frames also leave time for a second
  // contact that would wrongly add another thud.
  stone->getComponent<host::Rigidbody>()->velocity = {0, 5};
  runFrames(120);
  EXPECT_EQ(std::count(host::Sfx::recent().begin(), host::Sfx::recent().end(), "tombstone_land"), 1);
}

TEST_F(ActionSounds, TheMenusAreHeardAndSoIsThePause) {
  installUiSounds();
  load(0, 1);
  runFrames(5);
  host::Sfx::clearRecent();
  auto tap = [&](const char* key) {
    world->input().press(key);
    runFrames(1);
    world->input().release(key);
    runFrames(2);
  };
  tap("<Keyboard>/downArrow");
  EXPECT_TRUE(heard("menu_move"));
  tap("<Keyboard>/downArrow");
  tap("<Keyboard>/enter");  // Options
  EXPECT_TRUE(heard("menu_confirm"));
  tap("<Keyboard>/escape");  // back out of it
  EXPECT_TRUE(heard("menu_back"));

  load(2, 1);
  runFrames(70);
  host::Sfx::clearRecent();
  tap("<Keyboard>/escape");
  EXPECT_TRUE(heard("pause"));
  // The hook is static and would outlive this test, so it is taken off for the ones that follow.
  host::UiFocus::onSound = nullptr;
}

}  // namespace
