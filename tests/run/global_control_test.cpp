// The run record: starting values, one survivor across scene loads.
#include <gtest/gtest.h>

#include "host/scene_object.h"
#include "support/game_fixture.h"

namespace {

// Checks the record that carries a run's values from scene to scene. Two scenes, a menu and a
// level, each hold their own GlobalControl, so loading the second brings a rival copy into the
// world. The copy must go and leave the first in place with its values. Thing0 and Thing1 show
// which scene's ordinary objects are present.
class RunRecord : public GameFixture {
 protected:
  RunRecord() {
    for (int i = 0; i < 2; ++i)
      addScene("scenes/" + std::to_string(i) + ".json",
               R"({"buildIndex": )" + std::to_string(i) + R"(, "name": ")" + (i ? "Level" : "Menu") +
                   R"(", "objects": [{"name": "GlobalControl", "components": [{"type": "GlobalControl"}]},
                                     {"name": "Thing)" + std::to_string(i) + R"("}]})");
    finish();
    makeWorld();
  }
};

TEST_F(RunRecord, FreshValuesAreInRange) {
  for (uint64_t seed = 0; seed < 200; ++seed) {
    // Reseeding for each round makes the draws repeatable, and 200 seeds give both ends of the
    // small ranges a good chance to turn up.
    host::Random::seed(seed);
    GlobalControl g;
    g.InitializeData();
    EXPECT_EQ(g.MaxHP, 20);
    EXPECT_EQ(g.CurHP, 20);
    EXPECT_GE(g.CoinQuantity, 2);
    EXPECT_LE(g.CoinQuantity, 4);
    EXPECT_GE(g.BombQuantity, 2);
    EXPECT_LE(g.BombQuantity, 4);
    EXPECT_GE(g.KeyQuantity, 1);
    EXPECT_LE(g.KeyQuantity, 2);
    EXPECT_GE(g.ItemID, 0);
    EXPECT_LE(g.ItemID, 4);
    EXPECT_GE(g.ItemQuantity, 3);
    EXPECT_LE(g.ItemQuantity, 5);
    EXPECT_GE(g.WeaponID, 0);
    EXPECT_LE(g.WeaponID, 2);
    EXPECT_GE(g.ShieldID, 0);
    EXPECT_LE(g.ShieldID, 2);
    EXPECT_EQ(g.ArrowQuantity, 1);
  }
}

TEST_F(RunRecord, ALaterCopyRemovesItselfAndTheFirstSurvives) {
  world->loadSceneNow(0);
  runFrames(1);
  GlobalControl* first = GlobalControl::Instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->MaxHP, 20) << "the record starts itself";
  // 77 lies far outside the starting range of 2 to 4, so a redraw could not go unnoticed.
  first->CoinQuantity = 77;
  world->loadScene(1);
  runFrames(2);
  EXPECT_EQ(world->sceneName(), "Level");
  EXPECT_EQ(GlobalControl::Instance.get(), first);
  EXPECT_EQ(first->CoinQuantity, 77) << "the copy in the new scene must not redraw the values";
  EXPECT_EQ(world->findAllWithTag("Untagged").size(), 2u) << "one record and Thing1";
  EXPECT_EQ(world->findByName("Thing0"), nullptr);
  EXPECT_NE(world->findByName("Thing1"), nullptr);
}

}  // namespace
