// Every weapon id the slot can hold is a real weapon: an icon, a melee template, a pickup
// and a shop good with a name in both string tables, and some level offers it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "combat/weapon_attack.h"
#include "combat/weapon_image.h"
#include "host/render/sprite_library.h"
#include "host/render/sprite_renderer.h"
#include "host/strings.h"
#include "items/bow_obj.h"
#include "items/sword_obj.h"
#include "level/level_generator.h"
#include "support/real_level.h"

namespace {

// Searches the root's own components only, not its children, and gives the first whose prototype
// casts to T, or null. The pointer is to the template's prototype, not to a copy in a world.
template <class T>
const T* rootComponent(const host::TemplateDef& t) {
  for (const host::ComponentDef& cd : t.root.components)
    if (auto* c = dynamic_cast<const T*>(cd.prototype.get())) return c;
  return nullptr;
}

class Armoury : public RealLevel {
 protected:
  // Templates below a folder whose root carries T, by the id idOf gives.
  template <class T, class Id>
  std::multimap<int, const host::TemplateDef*> byId(const std::string& folder, Id idOf) {
    // A multimap keeps templates that share an id, so the test can count them instead of losing
    // duplicates. The rfind at 0 is a prefix test, so subfolders of the folder match too.
    std::multimap<int, const host::TemplateDef*> out;
    for (const auto& [path, t] : realContent().templates())
      if (path.rfind(folder, 0) == 0)
        if (const T* c = rootComponent<T>(*t)) out.emplace(idOf(*c), t.get());
    return out;
  }
};

TEST_F(Armoury, EveryWeaponIdHasAnIconATemplateAPickupAGoodAndANameInBothTables) {
  useRealStringTables();
  load(2, 1);
  auto slots = all<WeaponImage>();
  ASSERT_EQ(slots.size(), 1u);
  const WeaponImage& slot = *slots[0];
  host::ContentErrors errors;
  host::SpriteLibrary sprites;
  sprites.load(realContent(), errors);

  // Ids 0 to 19 are melee weapons and 20 to 29 bows: all have an icon, but only melee ones have a
  // template in the slot. Both sizes are asserted because the loop indexes these lists by id.
  ASSERT_EQ(slot.weaponImages.size(), 30u);
  ASSERT_EQ(slot.weaponTemplates.size(), 20u);
  auto swordId = [](const SwordObj& s) { return s.weaponID; };
  auto bowId = [](const BowObj& b) { return b.bowID; };
  auto meleePickups = byId<SwordObj>("templates/pickups/", swordId);
  auto meleeGoods = byId<SwordObj>("templates/shop/", swordId);
  auto bowPickups = byId<BowObj>("templates/pickups/", bowId);
  auto bowGoods = byId<BowObj>("templates/shop/", bowId);
  std::set<std::string> names;

  for (int id = 0; id < 30; ++id) {
    SCOPED_TRACE("weapon id " + std::to_string(id));
    EXPECT_GE(sprites.find(slot.weaponImages[size_t(id)]), 0) << "icon \"" << slot.weaponImages[size_t(id)] << "\"";
    const bool melee = id < WeaponImage::kFirstBowID;
    const auto& pickups = melee ? meleePickups : bowPickups;
    const auto& goods = melee ? meleeGoods : bowGoods;
    // These two must stop the test on failure, since the lines below dereference find(id) without
    // comparing it to end(). Where an id has several goods, just one of them is examined.
    ASSERT_EQ(pickups.count(id), 1u) << "one pickup";
    ASSERT_GE(goods.count(id), 1u) << "a shop good";
    for (const host::TemplateDef* t : {pickups.find(id)->second, goods.find(id)->second}) {
      const host::SpriteRenderer* look = rootComponent<host::SpriteRenderer>(*t);
      ASSERT_NE(look, nullptr) << t->path;
      EXPECT_GE(sprites.find(look->sprite), 0) << t->path;
      std::string key;
      if (melee) {
        const SwordObj& s = *rootComponent<SwordObj>(*t);
        key = s.nameKey;
        EXPECT_NE(s.propName, "Bow") << t->path;
        ASSERT_TRUE(slot.weaponTemplates[size_t(id)]) << "a melee template";
        // Compares template identity, so the sword on the floor or in the shop must hand over the
        // very template that the slot keeps under this id.
        EXPECT_EQ(s.weaponAttack.def, slot.weaponTemplates[size_t(id)].def) << t->path << " gives another weapon";
      } else {
        const BowObj& b = *rootComponent<BowObj>(*t);
        key = b.nameKey;
        // Bow names count from 1 while bow ids start at 20: id 20 is "Bow1" and id 29 is "Bow10".
        EXPECT_EQ(b.weaponName, "Bow" + std::to_string(id - 19)) << t->path;
        EXPECT_FALSE(b.arrowNumbers.empty()) << t->path;
      }
      for (int l = 0; l < host::Strings::kLanguages; ++l)
        EXPECT_TRUE(host::Strings::has(host::Language(l), key)) << t->path << ": name \"" << key << "\"";
      // Only the pickup's key goes in. If a good used a different key, adding it could make up for
      // two weapons sharing one and still give 30.
      if (t == pickups.find(id)->second) names.insert(key);
    }
    if (melee) {
      // Runs once per melee id, on the weapon itself and not on the pickup or good that gives it.
      const host::TemplateDef* w = slot.weaponTemplates[size_t(id)].def;
      bool attacks = false;
      for (const host::ComponentDef& cd : w->root.components)
        attacks = attacks || dynamic_cast<const WeaponAttack*>(cd.prototype.get());
      EXPECT_TRUE(attacks) << w->path << " has no WeaponAttack";
      EXPECT_EQ(w->root.tag, "Weapon") << w->path << " would not break barrels";
    }
  }
  EXPECT_EQ(names.size(), 30u) << "every weapon has a name of its own";
}

TEST_F(Armoury, EveryWeaponAndItemPickupIsOfferedBySomeLevel) {
  // Gathers template pointers over scenes 2 to 9. They are still comparable after each load
  // because the templates belong to the content, not to the world.
  std::set<const host::TemplateDef*> offered;
  for (int scene = 2; scene <= 9; ++scene) {
    load(scene, 1);
    auto gens = all<LevelGenerator>();
    ASSERT_EQ(gens.size(), 1u);
    for (const auto* list : {&gens[0]->ChestRewards, &gens[0]->ShopGoods, &gens[0]->RoomPickups, &gens[0]->BarrelDrops})
      for (const host::TemplateRef& t : *list) offered.insert(t.def);
  }
  for (const auto& [path, t] : realContent().templates()) {
    if (path.rfind("templates/pickups/", 0) != 0 && path.rfind("templates/shop/", 0) != 0) continue;
    if (path == "templates/pickups/chest.json") continue;  // the chest itself
    EXPECT_TRUE(offered.count(t.get())) << path << " is never found, sold or dropped";
  }
}

}  // namespace
