// Equipment and item pickups on the real templates with real physics: paying for a shop
// good, taking by "UseKey" only with the body inside, swapping weapon, shield and item,
// the walk-in item pickups, and the tips box.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "combat/shield_block.h"
#include "combat/shield_image.h"
#include "combat/weapon_attack.h"
#include "host/strings.h"
#include "hud/coin_ui.h"
#include "items/bow_obj.h"
#include "items/fire_ball_obj.h"
#include "items/item_obj.h"
#include "items/pickup_scene.h"
#include "items/shield_obj.h"
#include "items/sword_obj.h"
#include "run/global_control.h"

namespace {

// Plays pickups through the fixture's steps: real templates settle on the floor, the player is set
// down on one, the use key is pressed and released, and the outcome is read back. That outcome
// lives in class-wide slots for weapon, shield, item and coins, in the names of objects left in
// the scene, and in the tips box. The player has to be made before walkTo, which moves him through
// a handle that is empty until then. Pickups he visits in turn within one scene stand 4 units
// apart, so that he is at one of them at a time.
constexpr float kGoodX = 0;

class Pickups : public PickupScene {};

TEST_F(Pickups, ShopSwordIsBoughtOnlyWithItsPrice) {
  struct Case {
    int coins;
    bool bought;
  };
  // The two purses sit on either side of the price of 15: 14 is one coin short and must stay
  // whole, 15 is exact and must end at 0.
  for (const Case& c : {Case{14, false}, Case{15, true}}) {
    SCOPED_TRACE(c.coins);
    // The fixture is built once per test, not once per case, so each round needs its own world and
    // emptied slots; a sword bought earlier would otherwise still count.
    freshWorld();
    makePlayer();
    host::SceneObject* good = spawn("templates/shop/sword.json", kGoodX);
    ASSERT_EQ(good->getComponent<SwordObj>()->price, 15);
    CoinUI::CurrentCoinNumber = c.coins;
    // Emptied slots hold weapon id 0, which is the sword's own id, so without this line the shop
    // would refuse the sale as something he already carries.
    WeaponImage::weaponID = 1;  // he carries the axe
    walkTo(kGoodX);
    pressUseKey();
    EXPECT_EQ(CoinUI::CurrentCoinNumber, c.bought ? 0 : c.coins);
    EXPECT_EQ(countNamed("NoMoneyTip"), c.bought ? 0 : 1);
    EXPECT_EQ(countNamed("SwordPickup"), c.bought ? 0 : 1);
    EXPECT_EQ(ui->isShowTipsBox, !c.bought);
    host::SceneObject* weapon = WeaponImage::currentWeaponObj.get();
    // The id above was set without making a weapon object, so a refused sale leaves this slot
    // null. The assert also guards the dereferences below.
    ASSERT_EQ(weapon != nullptr, c.bought);
    if (!c.bought) continue;
    EXPECT_EQ(weapon->parentObject(), player);
    EXPECT_EQ(WeaponImage::weaponAttack.get(), weapon->getComponent<WeaponAttack>());
    EXPECT_EQ(WeaponImage::currentWeaponName, "长剑");
    EXPECT_EQ(WeaponImage::currentWeaponPropName, "Sword");
  }
}

// What he carries already is not sold to him again: no coin goes, the good stays, a tip says why.
TEST_F(Pickups, TheShopRefusesWhatThePlayerAlreadyCarries) {
  // Each row points at the slot that says what he carries. The -1 for the shield is a placeholder,
  // replaced below by the id on the spawned good.
  struct Case {
    const char* good;
    int* carried;
    int id;
  } cases[] = {{"templates/shop/sword.json", &WeaponImage::weaponID, 0},
               {"templates/shop/bows/bow02.json", &WeaponImage::weaponID, 21},
               {"templates/shop/shield_iron.json", &ShieldImage::shieldID, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.good);
    freshWorld();
    makePlayer();
    host::SceneObject* good = spawn(c.good, kGoodX);
    // The id goes into the slot after freshWorld, which sets both slots back to 0 and would wipe
    // an earlier value.
    int id = c.id;
    if (auto* s = good->getComponent<ShieldObj>()) id = s->shieldID;
    *c.carried = id;
    // A hundred coins are well above the sword's 15 and the bow's 30, so a refusal of those two
    // cannot come from an empty purse.
    CoinUI::CurrentCoinNumber = 100;
    walkTo(kGoodX);
    pressUseKey();
    EXPECT_EQ(CoinUI::CurrentCoinNumber, 100);
    EXPECT_EQ(countNamed("AlreadyCarriedTip"), 1);
    EXPECT_TRUE(bool(good->handle())) << "the good stays in the shop";
  }
}

TEST_F(Pickups, PressOutsideChangesNothingAndShowsNoTip) {
  makePlayer();
  spawn("templates/shop/sword.json", kGoodX);
  spawn("templates/shop/axe.json", kGoodX + 4);  // price 25
  // Twenty coins tell the two goods apart: a press that wrongly reached the sword at 15 would
  // lower the purse, and one that reached the axe at 25 would raise the no-money tip.
  CoinUI::CurrentCoinNumber = 20;
  walkTo(kFar);
  pressUseKey();
  EXPECT_EQ(CoinUI::CurrentCoinNumber, 20);
  EXPECT_EQ(countNamed("SwordPickup"), 1);
  EXPECT_EQ(countNamed("AxePickup"), 1);
  EXPECT_EQ(countNamed("NoMoneyTip"), 0);
  EXPECT_FALSE(WeaponImage::currentWeaponObj);
}

TEST_F(Pickups, BowDropsTheMeleeObjectAndASwordLaterKeepsTheArrowCount) {
  makePlayer();
  spawn("templates/pickups/sword.json", kGoodX);
  host::SceneObject* bow = spawn("templates/pickups/bows/bow02.json", kGoodX + 4);
  spawn("templates/pickups/axe.json", kGoodX + 8);
  // The bow draws its own arrow count, so the test reads it from the pickup before it is taken and
  // compares the slot with that number later.
  int arrows = bow->getComponent<BowObj>()->drawnArrows();
  EXPECT_GE(arrows, 1);
  EXPECT_LE(arrows, 3);

  walkTo(kGoodX);
  pressUseKey();
  // Keeps a second handle to the sword object. After the bow is taken, this handle turning false
  // shows that the object is gone, while the check on the slot shows that it was emptied too.
  host::ObjectHandle sword = WeaponImage::currentWeaponObj;
  ASSERT_TRUE(sword);

  walkTo(kGoodX + 4);
  pressUseKey();
  EXPECT_FALSE(sword);
  EXPECT_FALSE(WeaponImage::currentWeaponObj);
  EXPECT_EQ(WeaponImage::weaponID, 21);
  EXPECT_EQ(WeaponImage::currentWeaponPropName, "Bow");
  EXPECT_EQ(WeaponImage::currentWeaponName, "Bow2");
  EXPECT_EQ(WeaponImage::currentArrowNum, arrows);

  // Going back to melee makes a weapon object again and changes the id from 21 to 1, but the
  // arrows from the bow must stay as they were.
  walkTo(kGoodX + 8);
  pressUseKey();
  ASSERT_TRUE(WeaponImage::currentWeaponObj);
  EXPECT_EQ(WeaponImage::currentWeaponObj->name(), "Axe");
  EXPECT_EQ(WeaponImage::weaponID, 1);
  EXPECT_EQ(WeaponImage::currentArrowNum, arrows);
}

TEST_F(Pickups, ShieldGoesIntoTheRunRecordAtOnceWeaponsDoNot) {
  GlobalControl* record = world->createObject("Record")->addComponent<GlobalControl>();
  makePlayer();
  // Lets the record live through its first frame before both ids are set to 0, so the values
  // checked later come from the pickups.
  runFrames(1);
  record->ShieldID = 0;
  record->WeaponID = 0;
  spawn("templates/pickups/shield_gold.json", kGoodX);
  spawn("templates/pickups/spear.json", kGoodX + 4);
  walkTo(kGoodX);
  pressUseKey();
  EXPECT_EQ(record->ShieldID, 2);
  EXPECT_EQ(ShieldImage::shieldID, 2);
  ASSERT_TRUE(ShieldImage::currentShieldObj);
  EXPECT_EQ(ShieldImage::currentShieldObj->parentObject(), player);
  // The slot caches the component of the very shield object now carried; the two must change
  // together on a swap.
  EXPECT_EQ(ShieldImage::shieldBlcok.get(), ShieldImage::currentShieldObj->getComponent<ShieldBlock>());

  walkTo(kGoodX + 4);
  pressUseKey();
  EXPECT_EQ(WeaponImage::weaponID, 2);
  // The weapon slot already says 2, yet the record still holds the 0 written above, unlike the
  // shield's id, which reached both places at once.
  EXPECT_EQ(record->WeaponID, 0);
}

TEST_F(Pickups, FireBallsAreTakenByTheBodyWalkingInEvenWithInputOff) {
  struct Case {
    std::initializer_list<Shape> shapes;
    bool taken;
  };
  // The first body has two triggers and no capsule, the second has the capsule, so the solid shape
  // decides whether the pickup is taken.
  for (const Case& c : {Case{{Shape::Feet, Shape::HitBox}, false}, Case{{Shape::Capsule, Shape::Feet}, true}}) {
    SCOPED_TRACE(c.taken);
    freshWorld();
    makePlayer(c.shapes);
    ItemImages::itemID = 0;  // carrying 4 boomerangs
    ItemImages::currentItemName = "Boomerang";
    // Starting from 4 separates replacing from adding: if 3 fire balls were drawn, the slot must
    // read 3 and not 7.
    ItemImages::curItemQuantity = 4;
    host::SceneObject* pickup = spawn("templates/pickups/fire_ball.json", kGoodX);
    int num = pickup->getComponent<FireBallObj>()->count();
    GameController::isInputEnabled = false;
    walkTo(kGoodX);
    runFrames(2);
    EXPECT_EQ(countNamed("FireBallPickup"), c.taken ? 0 : 1);
    EXPECT_EQ(ItemImages::itemID, c.taken ? 1 : 0);
    EXPECT_EQ(ItemImages::currentItemName, c.taken ? "FireBall" : "Boomerang");
    EXPECT_EQ(ItemImages::curItemQuantity, c.taken ? num : 4);
  }
}

TEST_F(Pickups, ItemCountIsDrawnBelowTheUpperBoundAndShownInTheTipsBox) {
  makePlayer();
  std::set<int> seen;
  // Forty draws make a missed value very unlikely: with three equally likely counts the chance is
  // about 3 in 10 million. The sickles hang high up and far from the player at x = 20, so he takes
  // none.
  for (int i = 0; i < 40; ++i)
    world->instantiate(*realContent().templateAt("templates/pickups/sickle.json"), {-40.0f + 2 * float(i % 2), 30, 0});
  runFrames(1);
  for (host::SceneObject* o : world->allObjects())
    if (ItemObj* item = o->getComponent<ItemObj>()) seen.insert(item->count());
  // Equality of the sets checks both ends: 2, 3 and 4 must each turn up, and no other count may.
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));

  host::SceneObject* sickle = spawn("templates/pickups/sickle.json", kGoodX);
  int num = sickle->getComponent<ItemObj>()->count();
  host::Strings::setLanguage(host::Language::Chinese);
  walkTo(kGoodX);
  EXPECT_EQ(ui->tipsText->getComponent<host::UiText>()->text, "**回旋镰刀**\n伤害 3\n数量 " + std::to_string(num) + "\n按 I");
  pressUseKey();
  EXPECT_EQ(ItemImages::itemID, 3);
  EXPECT_EQ(ItemImages::currentItemName, "Sickle");
  EXPECT_EQ(ItemImages::curItemQuantity, num);
}

TEST_F(Pickups, TipsBoxShowsTheTextOnEnterAndHidesOnLeave) {
  struct Case {
    const char* path;
    std::string chinese, english;  // "#" stands for the bow's drawn arrow count
  };
  const Case cases[] = {
      {"templates/shop/sword.json", "**长剑**\n伤害 3\n售价 15", "**Sword**\nDamage 3\nPrice 15"},
      {"templates/pickups/shield_iron.json", "**铁盾**\n防御 2", "**Iron Shield**\nDefense 2"},
      {"templates/shop/bows/bow02.json", "**猎弓**\n箭矢 #\n伤害 3\n售价 30", "**Hunting Bow**\nArrows #\nDamage 3\nPrice 30"},
      {"templates/pickups/boomerang.json", "回旋镖\n伤害:2", "Boomerang\ndamage:2"},
  };
  // One scene serves all rows. Nothing is taken, so earlier pickups stay and x moves on by 4 each
  // time: 0, 4, 8, 12, still 8 units short of kFar.
  makePlayer();
  float x = kGoodX;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    host::Strings::setLanguage(host::Language::Chinese);
    host::SceneObject* pickup = spawn(c.path, x);
    std::string chinese = c.chinese, text = c.english;
    // The row for the bow has a mark in both texts. In a text without one, find would give npos
    // and replace would throw, so other pickups skip this.
    if (BowObj* bow = pickup->getComponent<BowObj>()) {
      chinese.replace(chinese.find('#'), 1, std::to_string(bow->drawnArrows()));
      text.replace(text.find('#'), 1, std::to_string(bow->drawnArrows()));
    }
    walkTo(x);
    EXPECT_TRUE(ui->isShowTipsBox);
    EXPECT_EQ(ui->tipsText->getComponent<host::UiText>()->text, chinese + "\n按 I") << "the key that takes it";
    // The language changes while he stands inside, and one frame later the open box must already
    // show the other text, without leaving and entering again.
    host::Strings::setLanguage(host::Language::English);
    runFrames(1);
    EXPECT_EQ(ui->tipsText->getComponent<host::UiText>()->text, text + "\nPress I");
    EXPECT_NEAR(ui->weaponPos.x, pickup->position().x, 1e-3);
    EXPECT_NEAR(ui->weaponPos.y, pickup->position().y, 1e-3);
    // Leaving clears the flag alone; the last text stays in the box, so the flag and not an empty
    // text tells whether it is shown.
    walkTo(kFar);
    EXPECT_FALSE(ui->isShowTipsBox);
    EXPECT_EQ(ui->tipsText->getComponent<host::UiText>()->text, text + "\nPress I");
    x += 4;
  }
}

}  // namespace
