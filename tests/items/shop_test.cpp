// The shop's stock, chests, random drops and mystery items, on the real templates with
// real physics; and the shop room of a real level holding its goods.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/render/animator.h"
#include "host/render/sprite_renderer.h"
#include "items/bow_obj.h"
#include "items/coin_obj.h"
#include "items/gen_goods_list.h"
#include "items/pickup_scene.h"
#include "items/random_item.h"
#include "items/random_item_gen.h"
#include "items/shield_obj.h"
#include "items/sword_obj.h"
#include "items/treasure_box.h"
#include "support/real_level.h"

namespace {

// Puts shops, chests, drops and mystery items into small scenes and counts what they bring out.
// The helper here wraps a real template in a reference, so a test can replace a component's list
// of choices with a single known entry and take chance out of the result. Such lists are filled in
// before the shop, chest or drop is asked to produce anything. The last test turns to a whole
// built level and checks its stock against the room's marked places.
host::TemplateRef real(const std::string& path) { return host::TemplateRef{realContent().templateAt(path)}; }

class Shop : public PickupScene {
 protected:
  // A chest at x whose only reward is a sword for sale: loot would fly into the player and
  // a free sword be taken by the next press, while with no coins the good stays.
  TreasureBox* makeChest(float x) {
    host::SceneObject* o = world->instantiate(*realContent().templateAt("templates/pickups/chest.json"), {x, 0.4f, 0});
    TreasureBox* chest = o->getComponent<TreasureBox>();
    chest->weaponTemplates = {real("templates/shop/sword.json")};
    runFrames(1);
    return chest;
  }
  // Goods are counted by the name the shop's sword carries in the scene, which works because the
  // chest's list holds that one template.
  int rewards() { return countNamed("SwordPickup"); }
  int coins() {
    int n = 0;
    for (host::SceneObject* o : world->allObjects())
      if (o->getComponent<CoinObj>() && !o->destroyPending()) ++n;
    return n;
  }
};

TEST_F(Shop, AShopWithOneGoodOffersItThreeTimesAtItsPlaces) {
  host::SceneObject* room = world->createObject("Room");
  GenGoodsList* shop = room->addComponent<GenGoodsList>();
  // Lets the loop fill the three separate fields by index; the places end up at x = 0, 4 and 8.
  host::ObjectRef* places[] = {&shop->pos1, &shop->pos2, &shop->pos3};
  for (int i = 0; i < 3; ++i) {
    host::SceneObject* at = world->createObject("ShopPos" + std::to_string(i + 1), room->handle());
    at->setLocalPosition({float(4 * i), 1, 0});
    places[i]->handle = at->handle();
  }
  shop->shopItems = {real("templates/shop/bows/bow02.json")};
  runFrames(1);
  int i = 0;
  // The goods are expected in the order the world lists them: i goes up with each bow found, so
  // the first is checked against 0, the second against 4 and the third against 8.
  for (host::SceneObject* o : world->allObjects())
    if (BowObj* bow = o->getComponent<BowObj>()) {
      EXPECT_TRUE(bow->isShopItem);
      EXPECT_NEAR(o->position().x, float(4 * i++), 1e-4);
    }
  EXPECT_EQ(i, 3);
}

TEST_F(Shop, AChestOpensOnceForTheBodyWithInputOn) {
  makePlayer();
  TreasureBox* chest = makeChest(0);
  walkTo(0);
  // He already stands at the chest, so the input switch is the one thing that differs between this
  // press and the next.
  GameController::isInputEnabled = false;
  pressUseKey();
  EXPECT_EQ(rewards(), 0);
  GameController::isInputEnabled = true;
  pressUseKey();
  EXPECT_TRUE(chest->isOpened);
  EXPECT_EQ(rewards(), 1);
  EXPECT_NE(chest->anim->stateName(), "Closed");
  // The chest is tried twice more, once on the spot and once after leaving and coming back.
  // canOpen is true again on his return because it tells that he is there, so isOpened has to be
  // what stops a second reward.
  pressUseKey();
  walkTo(kFar);
  walkTo(0);
  EXPECT_TRUE(chest->canOpen);
  pressUseKey();
  EXPECT_EQ(rewards(), 1);
}

TEST_F(Shop, FeetAloneDoNotOpenAChest) {
  makePlayer({Shape::Feet, Shape::HitBox});
  TreasureBox* chest = makeChest(0);
  walkTo(0);
  pressUseKey();
  // Without the capsule the chest does not even become openable, so the press fails at the first
  // condition and isOpened stays false.
  EXPECT_FALSE(chest->canOpen);
  EXPECT_FALSE(chest->isOpened);
  EXPECT_EQ(rewards(), 0);
}

TEST_F(Shop, RandomDropsFlyStraightUpOneACall) {
  host::SceneObject* barrel = world->createObject("Barrel");
  barrel->setLocalPosition({3, 2, 0});
  RandomItemGen* gen = barrel->addComponent<RandomItemGen>();
  gen->RandomItems = {real("templates/loot/coin.json")};
  gen->upSpeed = 7;
  runFrames(1);
  for (int call = 1; call <= 2; ++call) {
    gen->GenRandomItem();
    EXPECT_EQ(coins(), call);
  }
  // No frame runs between the calls and these checks, so gravity has not yet acted and both coins
  // can be compared exactly with the barrel's place and the speed of 7.
  for (host::SceneObject* o : world->allObjects())
    if (o->getComponent<CoinObj>()) {
      EXPECT_EQ(o->position(), (host::Vec3{3, 2, 0}));
      EXPECT_EQ(o->getComponent<host::Rigidbody>()->velocity, (host::Vec2{0, 7}));
    }
}

TEST_F(Shop, MysteryItemChangesItsPictureEveryColdTime) {
  host::SceneObject* o = world->instantiate(*realContent().templateAt("templates/pickups/mystery_item.json"), {0, 10, 0});
  RandomItem* item = o->getComponent<RandomItem>();
  // The frame counts below depend on this value: at 60 frames a second, 28 frames last about 0.47
  // s and 32 about 0.53 s, on either side of half a second.
  ASSERT_FLOAT_EQ(item->coldTime, 0.5f);
  item->itemICONs = {"pickups/boomerang"};
  host::SpriteRenderer* icon = item->sr->getComponent<host::SpriteRenderer>();
  for (int round = 0; round < 2; ++round) {
    // With one icon in the list a second change would look like none, so the old picture is put
    // back by hand before each round.
    icon->sprite = "pickups/mystery";
    runFrames(28);  // just under 0.5 s
    EXPECT_EQ(icon->sprite, "pickups/mystery") << round;
    runFrames(4);
    EXPECT_EQ(icon->sprite, "pickups/boomerang") << round;
  }
}

TEST_F(Shop, EachMysteryItemDoublesThePlayer) {
  makePlayer();
  // The factor works on his current scale, so two items take him from 1 to 2 and then to 4. Each
  // item is created right on him, and two frames let the contact happen.
  for (float expected : {2.0f, 4.0f}) {
    world->instantiate(*realContent().templateAt("templates/pickups/mystery_item.json"), {kFar, kPlayerY, 0});
    runFrames(2);
    EXPECT_EQ(player->localScale(), (host::Vec3{expected, expected, expected}));
    EXPECT_EQ(countNamed("MysteryItem"), 0);
  }
}

class ShopLevel : public RealLevel {};

TEST_F(ShopLevel, TheShopRoomHoldsThreeGoodsAtItsPlaces) {
  load(2, 7);
  int goods = 0;
  for (host::SceneObject* o : world->allObjects()) {
    SwordObj* s = o->getComponent<SwordObj>();
    BowObj* b = o->getComponent<BowObj>();
    ShieldObj* sh = o->getComponent<ShieldObj>();
    // Swords, bows and shields that are not for sale are passed over, so free ones elsewhere in
    // the level do not count as stock.
    if (!(s && s->isShopItem) && !(b && b->isShopItem) && !(sh && sh->isShopItem)) continue;
    ++goods;
    bool atAPlace = false;
    // A place is recognised by a name starting with ShopPos. The match is on x alone, which leaves
    // a good free to rest at another height than its mark.
    for (host::SceneObject* p : world->allObjects())
      if (p->name().rfind("ShopPos", 0) == 0 && std::abs(p->position().x - o->position().x) < 0.01f) atAPlace = true;
    EXPECT_TRUE(atAPlace) << o->name();
  }
  EXPECT_EQ(goods, 3);
}

}  // namespace
