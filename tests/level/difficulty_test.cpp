// The game's own levels get harder and richer the deeper the player goes: tougher enemies,
// more of the spawn points filled, bows in the shop from the second level on and stronger
// weapons in the deep levels' chests.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "combat/weapon_attack.h"
#include "enemies/enemy.h"
#include "enemies/skeleton_attack.h"
#include "items/bow_obj.h"
#include "items/gen_goods_list.h"
#include "items/random_item_gen.h"
#include "items/sword_obj.h"
#include "items/treasure_box.h"
#include "level/level_generator.h"
#include "support/real_level.h"

namespace {

// Compares the game's real levels, scenes 2 to 9, by loading them and reading what their
// generators, shops and chests hold. Template contents are read straight from the definition where
// possible: this lookup casts each prototype on the root, ignores child objects and gives null
// when the type is absent. Enemies are instantiated instead, so that their values are read with
// the level's tuning applied. Growth is checked from one level to the next and then from first to
// last, while shops and chests are built with several seeds because their contents vary.
template <class T>
const T* rootComponent(const host::TemplateDef* t) {
  for (const host::ComponentDef& cd : t->root.components)
    if (auto* c = dynamic_cast<const T*>(cd.prototype.get())) return c;
  return nullptr;
}

// Damage of a melee pickup's weapon, or -1 for anything else.
int meleeDamage(const host::TemplateDef* t) {
  // Damage is two steps away: the pickup's SwordObj refers to a weapon template, and that
  // template's root holds the number. A break at either step gives -1, which cannot be confused
  // with a weapon of 0 damage.
  const SwordObj* s = rootComponent<SwordObj>(t);
  if (!s || !s->weaponAttack) return -1;
  const WeaponAttack* w = rootComponent<WeaponAttack>(s->weaponAttack.def);
  return w ? w->damage : -1;
}

class Difficulty : public RealLevel {
 protected:
  struct Stats {
    int health = 0, damage = 0, strike = 0;  // strike: a skeleton's sword, 0 for the others
  };
  // Each enemy kind the level's generator spawns, by the template it tunes.
  std::map<std::string, Stats> enemiesOf(int scene, float* share) {
    load(scene, 1);
    LevelGenerator& g = *all<LevelGenerator>().at(0);
    *share = g.SpawnShare;
    std::map<std::string, Stats> out;
    for (const auto* list : {&g.EnemyInGround, &g.EnemyInAir})
      for (const host::TemplateRef& t : *list) {
        // The copy is placed far outside the level and no frame is run on it, so the values read
        // are those it was created with.
        host::SceneObject* e = world->instantiate(*t.def, {-500, 500, 0});
        const Enemy* core = e->getComponentInChildren<Enemy>();
        EXPECT_NE(core, nullptr) << t.def->path;
        if (!core) continue;
        const SkeletonAttack* sword = e->getComponentInChildren<SkeletonAttack>();
        // A level may wrap a shared enemy template in its own tuned one. Using the inner path as
        // the key gives the same enemy the same name in each level, so that its numbers can be
        // compared.
        const std::string kind = t.def->root.nested ? t.def->root.nested->path : t.def->path;
        out[kind] = {core->health, core->damage, sword ? sword->damage : 0};
      }
    return out;
  }
};

TEST_F(Difficulty, EveryEnemyKindGrowsTougherLevelByLevel) {
  float firstShare = 0;
  const auto first = enemiesOf(2, &firstShare);
  ASSERT_EQ(first.size(), 7u);
  auto previous = first;
  float previousShare = firstShare;
  for (int scene = 3; scene <= 9; ++scene) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    float share = 0;
    const auto now = enemiesOf(scene, &share);
    ASSERT_EQ(now.size(), first.size()) << "the same kinds in every level";
    // A single step may leave the share or a value unchanged; a clear rise is asked for below,
    // between the first level and the last.
    EXPECT_GE(share, previousShare);
    for (const auto& [kind, s] : now) {
      // The map's index operator would add a missing kind with all zeros, and the comparisons
      // after it would then pass without meaning anything.
      ASSERT_TRUE(previous.count(kind)) << kind;
      EXPECT_GE(s.health, previous[kind].health) << kind;
      EXPECT_GE(s.damage, previous[kind].damage) << kind;
      EXPECT_GE(s.strike, previous[kind].strike) << kind;
    }
    previous = now;
    previousShare = share;
  }
  // The last level against the first: every kind has clearly more health and hits harder,
  // and more of the spawn points are filled.
  EXPECT_LT(firstShare, previousShare);
  // After the loop, previous holds scene 9. A kind that starts with 5 health must have at least 15
  // there. Strike may stay equal because it is 0 for enemies without a skeleton's sword.
  for (const auto& [kind, s] : previous) {
    EXPECT_GE(s.health, 3 * first.at(kind).health) << kind;
    EXPECT_GT(s.damage, first.at(kind).damage) << kind;
    EXPECT_GE(s.strike, first.at(kind).strike) << kind;
  }
}

TEST_F(Difficulty, TheShopOffersBowsFromTheSecondLevelOn) {
  for (int scene = 2; scene <= 9; ++scene) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    bool listed = false, stocked = false;
    // In later scenes the first bow on offer ends the search. Scene 2 has to show that none
    // appears, so it goes through all eight seeds.
    for (uint64_t seed = 1; seed <= 8 && !(scene > 2 && stocked); ++seed) {
      load(scene, seed);
      auto shops = all<GenGoodsList>();
      ASSERT_EQ(shops.size(), 1u) << "seed " << seed;
      for (const host::TemplateRef& t : shops[0]->shopItems) listed = listed || rootComponent<BowObj>(t.def);
      // The list says what the shop may draw from; the frame lets it put goods out, so that
      // stocked tells what really stands there.
      runFrames(1);
      for (BowObj* b : all<BowObj>()) stocked = stocked || b->isShopItem;
    }
    EXPECT_EQ(listed, scene >= 3);
    EXPECT_EQ(stocked, scene >= 3);
  }
}

TEST_F(Difficulty, ADeepLevelsChestsDrawFromTheStrongerList) {
  // The first level's strongest chest weapon.
  load(2, 1);
  int firstBest = 0;
  // Rewards that are not melee weapons give -1 and cannot lift the maximum, which starts at 0.
  for (const host::TemplateRef& t : all<LevelGenerator>().at(0)->ChestRewards) firstBest = std::max(firstBest, meleeDamage(t.def));
  ASSERT_GT(firstBest, 0);
  int chests = 0;
  // A build may have no chest at all, so seeds are tried until one does, up to twenty.
  for (uint64_t seed = 1; seed <= 20 && chests == 0; ++seed) {
    load(9, seed);
    const LevelGenerator& g = *all<LevelGenerator>().at(0);
    // Starts above the damage expected of a real weapon so that the first one found replaces it.
    // Results of -1 are left out, or they would become the minimum.
    int weakest = 1000;
    for (const host::TemplateRef& t : g.ChestRewards)
      if (int d = meleeDamage(t.def); d >= 0) weakest = std::min(weakest, d);
    ASSERT_GT(weakest, firstBest) << "the last level's weakest chest weapon beats the first level's best";
    int barrels = 0;
    for (RandomItemGen* drop : all<RandomItemGen>()) {
      if (drop->object().tag() != "WoodenBarrel") continue;
      ++barrels;
      EXPECT_EQ(drop->RandomItems.size(), g.BarrelDrops.size()) << "a barrel drops the level's loot";
    }
    EXPECT_GT(barrels, 0);
    for (TreasureBox* chest : all<TreasureBox>()) {
      ++chests;
      // The sizes must agree before the loop indexes both lists. The entries are then compared by
      // definition, so the chest needs the same templates in the same order.
      ASSERT_EQ(chest->weaponTemplates.size(), g.ChestRewards.size());
      for (size_t i = 0; i < g.ChestRewards.size(); ++i)
        EXPECT_EQ(chest->weaponTemplates[i].def, g.ChestRewards[i].def) << chest->object().name();
    }
  }
  EXPECT_GT(chests, 0) << "no chest in twenty builds of the last level";
}

}  // namespace
