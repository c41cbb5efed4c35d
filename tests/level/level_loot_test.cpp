// A level's own things to find and its share of filled spawn points: the generator's lists
// replace what the shared rooms hold, and the share thins out the enemies.
#include <gtest/gtest.h>

#include "enemies/enemy.h"
#include "items/gen_goods_list.h"
#include "items/random_item_gen.h"
#include "items/treasure_box.h"
#include "level/level_fixture.h"

namespace {

class LevelLoot : public LevelFixture {
 protected:
  // The fixture's room set, each room with a chest, a barrel, a loose barrel-like drop that
  // is no barrel, and two pickup spots; shop rooms with their goods list.
  void addStockedRooms() {
    addRoomSet();
    const std::string extras = R"(,
      {"name": "Chest", "position": [6, -16], "components": [{"type": "TreasureBox", "upSpeed": 0, "weaponTemplates": ["l/room.json"]}]},
      {"name": "Barrel", "tag": "WoodenBarrel", "position": [10, -16], "components": [{"type": "RandomItemGen", "RandomItems": ["l/room.json"]}]},
      {"name": "Spout", "position": [12, -16], "components": [{"type": "RandomItemGen", "RandomItems": ["l/room.json"]}]},
      {"name": "PickupPos", "position": [14, -16]},
      {"name": "PickupPos", "position": [18, -16]},
      {"name": "Deco", "children": [{"name": "PickupPos", "position": [20, -16]}]}]})";
    for (int t = 1; t <= 15; ++t) {
      std::string n = (t < 10 ? "0" : "") + std::to_string(t);
      std::string r = room("Stocked" + n, t);
      addTemplate("s/type" + n + "/a.json", r.substr(0, r.size() - 2) + extras);
      std::string shop = room("StockedShop" + n, t);
      shop.insert(shop.find(", \"children\""), R"(, "components": [{"type": "GenGoodsList", "pos1": "CamPosMin", "pos2": "CamPosMin", "pos3": "CamPosMax", "shopItems": ["l/room.json"]}])");
      addTemplate("s/shop/type" + n + ".json", shop);
    }
    for (const char* f : {"room", "chest", "barrel", "good", "found"})
      addTemplate(std::string("l/") + f + ".json", std::string(R"({"name": ")") + f + R"(", "components": [{"type": "Rigidbody"}]})");
  }

  static std::string fields(const std::string& extra) {
    std::string s = R"("algorithm": 1, "minLevelSizeX": 3, "maxLevelSizeX": 4, "minLevelSizeY": 3, "maxLevelSizeY": 4,
        "minRoomCount": 5, "maxRoomCount": 5, "ShopRooms": ["s/shop/"])";
    for (int t = 1; t <= 15; ++t) {
      std::string n = (t < 10 ? "0" : "") + std::to_string(t);
      s += ", \"Room" + std::to_string(t) + "Template\": [\"s/type" + n + "/\"]";
    }
    return s + extra;
  }

  int countNamed(const std::string& name) {
    int n = 0;
    for (host::SceneObject* o : world->allObjects()) n += o->name() == name;
    return n;
  }
  int enemies() { return countNamed("Walker") + countNamed("Flyer"); }
};

TEST_F(LevelLoot, TheLevelsListsReplaceWhatTheRoomsHoldAndFillThePickupSpots) {
  addStockedRooms();
  addTemplate("gen.json", generator(fields(R"(, "ChestRewards": ["l/chest.json"], "BarrelDrops": ["l/barrel.json"],
      "ShopGoods": ["l/good.json"], "RoomPickups": ["l/found.json"])")));
  finish();
  LevelGenerator& g = build("gen.json");
  const host::TemplateDef* roomOwn = &tmpl("l/room.json");
  int chests = 0, barrels = 0, shops = 0, rooms = 0;
  for (host::SceneObject* o : world->allObjects()) {
    if (auto* c = o->getComponent<TreasureBox>()) {
      ++chests;
      ASSERT_EQ(c->weaponTemplates.size(), 1u);
      EXPECT_EQ(c->weaponTemplates[0].def, g.ChestRewards[0].def);
    }
    if (auto* r = o->getComponent<RandomItemGen>()) {
      ASSERT_EQ(r->RandomItems.size(), 1u);
      // Only barrels drop the level's loot; another dropper keeps its own list.
      EXPECT_EQ(r->RandomItems[0].def, o->tag() == "WoodenBarrel" ? g.BarrelDrops[0].def : roomOwn) << o->name();
      barrels += o->tag() == "WoodenBarrel";
    }
    if (auto* s = o->getComponent<GenGoodsList>()) {
      ++shops;
      ASSERT_EQ(s->shopItems.size(), 1u);
      EXPECT_EQ(s->shopItems[0].def, g.ShopGoods[0].def);
    }
    rooms += o->name().rfind("Stocked", 0) == 0 && o->name().rfind("StockedShop", 0) != 0;
  }
  EXPECT_GT(chests, 0);
  EXPECT_EQ(barrels, chests);
  EXPECT_EQ(shops, 1);
  // The shop was stocked from the level's list: three goods and none of the room's own.
  EXPECT_EQ(countNamed("good"), 3);
  EXPECT_EQ(countNamed("room"), 0);
  // Two spots a room (a nested one does not count), each with one pickup from the list.
  EXPECT_EQ(countNamed("found"), 2 * rooms);
}

TEST_F(LevelLoot, RoomsKeepTheirOwnListsWhereTheLevelSetsNone) {
  addStockedRooms();
  addTemplate("gen.json", generator(fields("")));
  finish();
  build("gen.json");
  for (host::SceneObject* o : world->allObjects()) {
    if (auto* c = o->getComponent<TreasureBox>()) {
      EXPECT_EQ(c->weaponTemplates[0].def, &tmpl("l/room.json"));
    }
  }
  EXPECT_EQ(countNamed("found"), 0);
  EXPECT_EQ(countNamed("room"), 3);  // the shop's goods from its own list
}

TEST_F(LevelLoot, TheSpawnShareDecidesHowManySpawnPointsAreFilled) {
  addStockedRooms();
  addTemplate("all.json", generator(fields(R"(, "SpawnShare": 1)")));
  addTemplate("none.json", generator(fields(R"(, "SpawnShare": 0)")));
  addTemplate("half.json", generator(fields(R"(, "SpawnShare": 0.5)")));
  finish();
  // Every room has three spawn points; nothing stands near a start in these rooms' layout
  // but what the fair start clears, so count against the full build.
  int full = 0;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    host::Random::seed(seed);
    build("all.json");
    full += enemies();
    host::Random::seed(seed);
    build("none.json");
    EXPECT_EQ(enemies(), 0) << "seed " << seed;
  }
  int half = 0;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    host::Random::seed(seed);
    build("half.json");
    half += enemies();
  }
  EXPECT_GT(full, 0);
  EXPECT_GT(half, full / 4);
  EXPECT_LT(half, full * 3 / 4);
}

}  // namespace
