// The level counters: copied from the run record when a level starts, written back at the
// level exit, and so carried into the next level.
#include <gtest/gtest.h>

#include <string>

#include "combat/shield_image.h"
#include "combat/weapon_image.h"
#include "host/collider.h"
#include "hud/bomb_ui.h"
#include "hud/coin_ui.h"
#include "hud/health_bar.h"
#include "hud/key_ui.h"
#include "items/item_images.h"
#include "run/to_next_level.h"
#include "support/game_fixture.h"

namespace {

// Level 2 and level 3 get the same set of objects, so the HUD components that read and write the
// counters exist on both sides of the exit. Only the index and the name, such as "Level2", differ.
std::string levelScene(int index) {
  return R"({"buildIndex": )" + std::to_string(index) + R"(, "name": "Level)" + std::to_string(index) + R"(", "objects": [
    {"name": "GlobalControl", "components": [{"type": "GlobalControl"}]},
    {"name": "Player", "tag": "Player", "position": [100, 0], "components": [
      {"type": "CapsuleCollider"}, {"type": "BoxCollider", "isTrigger": true}, {"type": "CircleCollider", "isTrigger": true}]},
    {"name": "Hud", "components": [{"type": "HealthBar"}, {"type": "CoinUI"}, {"type": "BombUI"}, {"type": "KeyUI"},
      {"type": "ItemImages"}, {"type": "WeaponImage"}, {"type": "ShieldImage"}]},
    {"name": "Exit", "components": [{"type": "ToNextLevel"}, {"type": "BoxCollider", "size": [2, 3], "isTrigger": true}]}
  ]})";
}

class Counters : public GameFixture {
 protected:
  // The exit test needs level 3 as well, so both scenes are added before the content is finished.
  // The one frame at the end lets the level start, so the statics already hold the record's values
  // when a test body begins.
  void SetUp() override {
    addScene("scenes/02.json", levelScene(2));
    addScene("scenes/03.json", levelScene(3));
    finish();
    makeWorld().loadSceneNow(2);
    runFrames(1);
  }
  host::SceneObject* find(const char* name) { return world->findByName(name); }
  // Calls the exit's handler directly with the player's capsule, so no walking or overlap is
  // needed. The next scene appears only after further frames, which leaves a test time to change
  // the live values in between.
  void takeExit() {
    find("Exit")->getComponent<ToNextLevel>()->onTriggerBegin(*find("Player")->getComponent<host::CapsuleCollider>());
  }
};

// The field order matters, because now() and the tests fill this by position. {13, 20, 7, 3, 1, 2,
// 4, 21, 1, 3} means 13 of 20 health, 7 coins, 3 bombs, 1 key, item 2 with 4 uses, weapon 21,
// shield 1 and 3 arrows.
struct Carried {
  int hp, maxHp, coins, bombs, keys, item, itemUses, weapon, shield, arrows;
};

Carried now() {
  return {HealthBar::HealthCurrent, HealthBar::HealthMax, CoinUI::CurrentCoinNumber, BombUI::CurrentBombNumber,
          KeyUI::CurrentKeyNumber,  ItemImages::itemID,   ItemImages::curItemQuantity, WeaponImage::weaponID,
          ShieldImage::shieldID,    WeaponImage::currentArrowNum};
}

// Writes only the widgets' statics and leaves GlobalControl alone, so the live values can be
// changed without touching the record.
void set(const Carried& c) {
  HealthBar::HealthCurrent = c.hp, HealthBar::HealthMax = c.maxHp, CoinUI::CurrentCoinNumber = c.coins;
  BombUI::CurrentBombNumber = c.bombs, KeyUI::CurrentKeyNumber = c.keys, ItemImages::itemID = c.item;
  ItemImages::curItemQuantity = c.itemUses, WeaponImage::weaponID = c.weapon, ShieldImage::shieldID = c.shield;
  WeaponImage::currentArrowNum = c.arrows;
}

void expectEq(const Carried& a, const Carried& b) {
  EXPECT_EQ(a.hp, b.hp);
  EXPECT_EQ(a.maxHp, b.maxHp);
  EXPECT_EQ(a.coins, b.coins);
  EXPECT_EQ(a.bombs, b.bombs);
  EXPECT_EQ(a.keys, b.keys);
  EXPECT_EQ(a.item, b.item);
  EXPECT_EQ(a.itemUses, b.itemUses);
  EXPECT_EQ(a.weapon, b.weapon);
  EXPECT_EQ(a.shield, b.shield);
  EXPECT_EQ(a.arrows, b.arrows);
}

TEST_F(Counters, LevelStartCopiesTheRunRecord) {
  GlobalControl& g = *GlobalControl::Instance.get();
  // The arrow count is read here but not compared, because whether it comes from the record
  // depends on the weapon.
  Carried c = now();
  EXPECT_EQ(c.hp, g.CurHP);
  EXPECT_EQ(c.maxHp, g.MaxHP);
  EXPECT_EQ(c.coins, g.CoinQuantity);
  EXPECT_EQ(c.bombs, g.BombQuantity);
  EXPECT_EQ(c.keys, g.KeyQuantity);
  EXPECT_EQ(c.item, g.ItemID);
  EXPECT_EQ(c.itemUses, g.ItemQuantity);
  EXPECT_EQ(c.weapon, g.WeaponID);
  EXPECT_EQ(c.shield, g.ShieldID);
}

TEST_F(Counters, WhatLeavesALevelStartsTheNext) {
  const Carried left{13, 20, 7, 3, 1, 2, 4, 21, 1, 3};
  set(left);
  takeExit();
  // Only the run record may bring them across: scramble the live values before the load.
  set({99, 99, 99, 99, 99, 0, 99, 21, 2, 9});
  runFrames(2);
  // This has to stop the test: if level 3 were not loaded, the comparison below would run against
  // the scrambled values.
  ASSERT_EQ(world->sceneIndex(), 3);
  expectEq(now(), left);
}

TEST_F(Counters, ArrowsComeFromTheRecordOnlyWithABow) {
  // Record and slot counts differ in each row, so the result shows which one was used. Weapons 19
  // and 20 sit on either side of the limit: 19 keeps the slot's 2, 20 takes the record's 3.
  struct Case {
    int weapon, recordArrows, slotArrows, expected;
  } cases[] = {{0, 3, 2, 2}, {19, 3, 2, 2}, {20, 3, 2, 3}, {29, 1, 2, 1}};
  GlobalControl& g = *GlobalControl::Instance.get();
  WeaponImage* slot = find("Hud")->getComponent<WeaponImage>();
  for (const Case& c : cases) {
    g.WeaponID = c.weapon;
    g.ArrowQuantity = c.recordArrows;
    WeaponImage::currentArrowNum = c.slotArrows;
    // Running the start step by hand repeats the copy for each row without reloading the level, so
    // the record and the slot must be set before it.
    slot->onStart();
    EXPECT_EQ(WeaponImage::weaponID, c.weapon);
    EXPECT_EQ(WeaponImage::currentArrowNum, c.expected) << "weapon " << c.weapon;
  }
}

TEST_F(Counters, OverFullHealthIsClampedByTheNextFrame) {
  HealthBar::HealthMax = 20;
  HealthBar::HealthCurrent = 25;
  runFrames(1);
  EXPECT_EQ(HealthBar::HealthCurrent, 20);
  // Zero is the low end: a frame must leave it as it is, not lift it.
  HealthBar::HealthCurrent = 0;
  runFrames(1);
  EXPECT_EQ(HealthBar::HealthCurrent, 0);
}

}  // namespace
