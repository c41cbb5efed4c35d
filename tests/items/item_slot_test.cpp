// The item slot: one use per press of O, the kinds by item id and their points on the
// player, the no-items tip, the HUD count, and the item carried over a level exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "combat/boomerang.h"
#include "combat/boomerang_slime_p.h"
#include "combat/cross_bow.h"
#include "combat/fire_ball.h"
#include "combat/mine_bomb.h"
#include "host/collider.h"
#include "host/random.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "items/item_images.h"
#include "run/game_controller.h"
#include "run/global_control.h"
#include "run/to_next_level.h"
#include "support/game_fixture.h"
#include "support/real_level.h"

namespace {

// The half turn about y makes him face left, so Pos_Boomerang at local x = 1 lies at world x = -1.
// The points all differ in place, so an item thrown from the wrong one is noticed, and the 15
// degree tilt shows whether rotation is passed on too.
const char* kPlayer = R"({"name": "Player", "tag": "Player", "position": [0, 0], "rotation": [0, 180, 0], "components": [
    {"type": "CapsuleCollider"}],
  "children": [
    {"name": "Pos_NoItems", "position": [0, 2, 0]},
    {"name": "Pos_Boomerang", "position": [1, 0.5, 0], "rotation": [0, 0, 15]},
    {"name": "Pos_FireBall", "position": [2, 0.25, 0]},
    {"name": "Pos_MineBomb", "position": [3, -0.5, 0]},
    {"name": "Pos_CrossBow", "position": [4, 0.75, 0]}]})";

// Builds one level's JSON. Icon names end in the item id, so a sprite name tells which id is
// shown. The exit stands 100 units off, where the player can't touch it by accident. With record
// set, the level also holds a GlobalControl, which the level exit test needs.
std::string scene(int index, bool record) {
  std::string items;
  for (int id = 0; id < ItemImages::kItemCount; ++id)
    items += std::string(id ? ", " : "") + "\"templates/t/item" + std::to_string(id) + ".json\"";
  return R"({"buildIndex": )" + std::to_string(index) + R"(, "name": "L)" + std::to_string(index) + R"(", "objects": [
    )" + (record ? R"({"name": "GlobalControl", "components": [{"type": "GlobalControl"}]},)" : "") + kPlayer + R"(,
    {"name": "Slot", "components": [{"type": "ItemImages", "itemNumber": "Slot/Number", "noItemTips": "templates/t/tip.json",
       "itemImages": ["i0", "i1", "i2", "i3", "i4", "i5"], "itemTemplates": [)" + items + R"(]}],
     "children": [{"name": "ItemIcon", "components": [{"type": "UiImage"}]},
                  {"name": "Number", "components": [{"type": "UiText"}]}]},
    {"name": "Exit", "position": [100, 0], "components": [{"type": "ToNextLevel"}, {"type": "BoxCollider", "isTrigger": true}]}
  ]})";
}

// A test calls build once and then start, which may be repeated: each start loads the scene anew
// and so drops what was thrown before.
class ItemSlot : public GameFixture {
 protected:
  // Templates and scenes have to be registered before finish and makeWorld, because the scenes
  // name the templates by path.
  void build(bool record = false) {
    for (int id = 0; id < ItemImages::kItemCount; ++id)
      addTemplate("templates/t/item" + std::to_string(id) + ".json", R"({"name": "Thrown)" + std::to_string(id) + R"("})");
    addTemplate("templates/t/tip.json", R"({"name": "Tip"})");
    addScene("scenes/02.json", scene(2, record));
    addScene("scenes/03.json", scene(3, record));
    finish();
    makeWorld();
  }
  // The item fields are static, so they can be set before the load, and the new slot finds them in
  // place in its first frame.
  void start(int id, int uses) {
    ItemImages::itemID = id;
    ItemImages::curItemQuantity = uses;
    world->loadSceneNow(2);
    runFrames(1);
  }
  // The frame after the release matters: without it the next tap would look like the same key
  // still held and spend nothing.
  void tap() {
    world->input().press("<Keyboard>/o");
    runFrames(1);
    world->input().release("<Keyboard>/o");
    runFrames(1);
  }
  // Matches whole names, so it counts thrown items and tips by the name their template gives them.
  int count(const std::string& name) {
    int n = 0;
    for (host::SceneObject* o : world->allObjects()) n += o->name() == name;
    return n;
  }
  host::SceneObject* point(const char* name) { return world->findByName("Player")->findChild(name); }
};

TEST_F(ItemSlot, EachKindIsThrownFromItsPointTurnedAsThePointIs) {
  struct Case {
    int id;
    const char* name;
    const char* point;
  };
  // Ids 0, 3 and 5 share one point.
  const Case cases[] = {{0, "Boomerang", "Pos_Boomerang"},
                        {1, "FireBall", "Pos_FireBall"},
                        {2, "MineBomb", "Pos_MineBomb"},
                        {3, "Sickle", "Pos_Boomerang"},
                        {4, "CrossBow", "Pos_CrossBow"},
                        {5, "SlimePrincess", "Pos_Boomerang"}};
  build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.id, 1);
    EXPECT_EQ(ItemImages::currentItemName, c.name);
    EXPECT_EQ(ItemImages::img->sprite, "i" + std::to_string(c.id));
    tap();
    host::SceneObject* thrown = world->findByName("Thrown" + std::to_string(c.id));
    ASSERT_NE(thrown, nullptr);
    host::SceneObject* at = point(c.point);
    EXPECT_EQ(thrown->position().xy(), at->position().xy());
    // The world direction of local x. For the boomerang point, 15 degrees of tilt and the half
    // turn give about (-0.97, 0.26), so an item that ignored the tilt or the facing would miss the
    // 1e-4 tolerance.
    host::Vec3 right = thrown->worldTransform().basis * host::Vec3{1, 0, 0};
    host::Vec3 pointRight = at->worldTransform().basis * host::Vec3{1, 0, 0};
    EXPECT_NEAR(right.x, pointRight.x, 1e-4f);
    EXPECT_NEAR(right.y, pointRight.y, 1e-4f);
    EXPECT_LT(right.x, 0) << "the player faces left, so does the item";
    EXPECT_EQ(ItemImages::curItemQuantity, 0);
  }
}

// An item taken in the middle of a level shows its own icon at once, not the old one.
TEST_F(ItemSlot, TheIconFollowsAnItemTakenMidLevel) {
  build();
  start(0, 1);
  // Each id differs from the one before, so an icon left over from the previous step fails. Only
  // the id is written; the icon has to follow from that alone.
  for (int id : {4, 1, 5, 2}) {
    ItemImages::itemID = id;  // what every item pickup does
    runFrames(1);
    EXPECT_EQ(ItemImages::img->sprite, "i" + std::to_string(id));
  }
}

TEST_F(ItemSlot, TheSlimePrincessIsFoundButNeverARunsFirstItem) {
  EXPECT_EQ(ItemImages::nameOf(5), "SlimePrincess");
  EXPECT_EQ(ItemImages::nameOf(ItemImages::kItemCount), "");
  bool drawn[ItemImages::kItemCount] = {};
  // Seeding makes each draw repeatable, and 200 draws are ample for each of the five allowed ids
  // to turn up at least once. The range asserts come before drawn is indexed.
  for (uint64_t seed = 0; seed < 200; ++seed) {
    host::Random::seed(seed);
    GlobalControl g;
    g.InitializeData();
    ASSERT_GE(g.ItemID, 0);
    ASSERT_LT(g.ItemID, ItemImages::kItemCount);
    drawn[g.ItemID] = true;
  }
  for (int id = 0; id < 5; ++id) EXPECT_TRUE(drawn[id]) << id;
  EXPECT_FALSE(drawn[5]) << "a new run starts with one of the first five";
}

TEST_F(ItemSlot, EveryPressSpendsOneUseAndAnEmptySlotShowsTheTip) {
  build();
  start(1, 3);
  // Five frames with the key down must count as one press. With the two taps below, that uses up
  // the 3 uses exactly.
  world->input().press("<Keyboard>/o");
  runFrames(5);
  EXPECT_EQ(count("Thrown1"), 1) << "holding O is one use";
  world->input().release("<Keyboard>/o");
  runFrames(1);
  tap();
  tap();
  EXPECT_EQ(count("Thrown1"), 3);
  EXPECT_EQ(ItemImages::curItemQuantity, 0);
  EXPECT_EQ(count("Tip"), 0);
  // The fourth press finds the slot empty: no throw, one tip, and the count stays at 0 instead of
  // going to -1.
  tap();
  EXPECT_EQ(count("Thrown1"), 3);
  EXPECT_EQ(ItemImages::curItemQuantity, 0);
  ASSERT_EQ(count("Tip"), 1);
  EXPECT_EQ(world->findByName("Tip")->position().xy(), point("Pos_NoItems")->position().xy());
}

TEST_F(ItemSlot, DisabledInputAndUnknownNamesDoNothing) {
  build();
  start(0, 2);
  GameController::isInputEnabled = false;
  tap();
  EXPECT_EQ(count("Thrown0"), 0);
  EXPECT_EQ(ItemImages::curItemQuantity, 2);
  // Input has to be back on before the second half, or the unknown name would appear to do nothing
  // merely because the key was ignored. The count of 0 is what would bring up the tip for a known
  // item.
  GameController::isInputEnabled = true;
  ItemImages::currentItemName = "Lantern";
  ItemImages::curItemQuantity = 0;
  tap();
  EXPECT_EQ(count("Tip"), 0) << "not even the tip";
  for (int id = 0; id < ItemImages::kItemCount; ++id) EXPECT_EQ(count("Thrown" + std::to_string(id)), 0);
}

TEST_F(ItemSlot, TheHudCountFollowsEveryChangeInTheSameFrame) {
  build();
  start(2, 4);
  const host::UiText& text = *world->findByName("Slot")->findChild("Number")->getComponent<host::UiText>();
  EXPECT_EQ(text.text, "4");
  ItemImages::curItemQuantity = 9;  // as a pickup does
  runFrames(1);
  EXPECT_EQ(text.text, "9");
  // Use and display fall in one frame: the text must already read 8 after the frame that spends
  // the ninth use.
  world->input().press("<Keyboard>/o");
  runFrames(1);
  EXPECT_EQ(text.text, "8");
}

TEST_F(ItemSlot, TheItemGoesThroughTheLevelExitByItsId) {
  build(true);
  world->loadSceneNow(2);
  runFrames(1);
  // Set after the load, as a change made during the level, so the exit must record the current
  // values and not those the level began with.
  ItemImages::itemID = 3;  // a pickup swapped in a sickle
  ItemImages::currentItemName = "Sickle";
  ItemImages::curItemQuantity = 2;
  host::SceneObject* p = world->findByName("Player");
  // Calls the trigger handler directly with the player's capsule, which saves walking him to the
  // exit.
  world->findByName("Exit")->getComponent<ToNextLevel>()->onTriggerBegin(*p->getComponent<host::CapsuleCollider>());
  // Spoils the name once the exit has run. "Sickle" in the next level can then only come from id
  // 3.
  ItemImages::currentItemName = "stale";
  runFrames(2);
  ASSERT_EQ(world->sceneIndex(), 3);
  EXPECT_EQ(GlobalControl::Instance->ItemID, 3);
  EXPECT_EQ(ItemImages::itemID, 3);
  EXPECT_EQ(ItemImages::currentItemName, "Sickle") << "the name is rebuilt from the id";
  EXPECT_EQ(ItemImages::curItemQuantity, 2);
  EXPECT_EQ(ItemImages::img->sprite, "i3");
}

class RealItemSlot : public RealLevel {};

TEST_F(RealItemSlot, PressingOThrowsTheCarriedItem) {
  load(2, 3);
  ASSERT_GT(ItemImages::curItemQuantity, 0) << "a run starts with 3 to 5 uses";
  // Counts live objects by their class. Ids 0 and 3 are both Boomerang, so the test compares
  // counts before and after a throw instead of expecting a fixed number.
  auto thrown = [&](int id) {
    switch (id) {
      case 0:
      case 3: return all<Boomerang>().size();
      case 1: return all<FireBall>().size();
      case 2: return all<MineBomb>().size();
      case 5: return all<BoomerangSlimeP>().size();
      default: return all<CrossBow>().size();
    }
  };
  // The carried item first, then every other kind as a pickup would hand it over.
  for (int id : {ItemImages::itemID, 0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE(id);
    ItemImages::itemID = id;
    ItemImages::currentItemName = std::string(ItemImages::nameOf(id));
    // Tops up to one use when the slot has run dry. From 3 uses the rounds start with 3, 2, 1 and
    // then 1 each time, and uses holds the value after the top-up.
    const int uses = ItemImages::curItemQuantity = std::max(ItemImages::curItemQuantity, 1);
    const size_t before = thrown(id);
    world->input().press("<Keyboard>/o");
    runFrames(2);
    world->input().release("<Keyboard>/o");
    EXPECT_EQ(thrown(id), before + 1);
    EXPECT_EQ(ItemImages::curItemQuantity, uses - 1);
    runFrames(90);  // let it fly, land or come back
  }
}

}  // namespace
