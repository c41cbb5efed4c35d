// Loot: the worth drawn at creation, the pull toward the player, pickup by his body only,
// the health bottle refused at full health, the HUD number's pop; on the real loot
// templates with real physics, and the treasure of the real hidden rooms.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/collider.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "hud/bomb_ui.h"
#include "hud/coin_ui.h"
#include "hud/health_bar.h"
#include "hud/key_ui.h"
#include "hud/magic_bar.h"
#include "hud/number_pulse.h"
#include "items/bomb_obj.h"
#include "items/bottle_hp_obj.h"
#include "items/bottle_mp_obj.h"
#include "items/coin_obj.h"
#include "items/key_obj.h"
#include "run/game_controller.h"
#include "support/game_fixture.h"
#include "support/real_level.h"

namespace {

constexpr float kPlayerY = 0.85f;  // centre of his capsule, just above the floor at y = 0
constexpr float kFrame = 1.0f / 60;

// Capsule is the solid body; Feet and HitBox are triggers on the same object, which must not
// collect anything.
enum class Shape { Capsule, Feet, HitBox };

// A flat floor, a player with the shapes asked for, and the real loot templates, with the
// real physics layers.
class Loot : public ::testing::Test {
 protected:
  Loot() { freshWorld(); }
  // The world goes first, so that whatever its objects write to static state while being destroyed
  // is cleared as well.
  ~Loot() override {
    world.reset();
    resetClassWideState();
  }

  // Also called in the middle of a test to start a case from zero counters. Every object pointer
  // from the old world is dead afterwards.
  void freshWorld() {
    world.reset();
    resetClassWideState();
    world = std::make_unique<host::World>(&realContent());
    host::SceneObject* floor = world->createObject("Floor");
    floor->setLayer("Foreground");
    // A box 1 high centred at -0.5 puts the floor's surface at y = 0; it reaches from x = -30 to
    // 30.
    floor->setLocalPosition({0, -0.5f, 0});
    floor->addComponent<host::BoxCollider>()->size = {60, 1};
  }

  host::SceneObject* makePlayer(std::initializer_list<Shape> shapes = {Shape::Capsule, Shape::Feet, Shape::HitBox}) {
    host::SceneObject* p = world->createObject("Player");
    p->setTag("Player");
    p->setLayer("Player");
    p->setLocalPosition({0, kPlayerY, 0});
    // Without gravity he stays at kPlayerY, even when he is built with triggers only and nothing
    // solid would hold him up.
    p->addComponent<host::Rigidbody>()->gravityScale = 0;
    for (Shape s : shapes) {
      if (s == Shape::Capsule) p->addComponent<host::CapsuleCollider>();
      if (s == Shape::Feet) {
        auto* feet = p->addComponent<host::BoxCollider>();
        // Spans y from -0.05 to 0.15 in the world, low enough to overlap loot lying on the floor.
        feet->offset = {0, -0.8f};
        feet->size = {0.6f, 0.2f};
        feet->isTrigger = true;
      }
      if (s == Shape::HitBox) {
        auto* hit = p->addComponent<host::CircleCollider>();
        hit->radius = 0.45f;
        hit->isTrigger = true;
      }
    }
    // Points the game's static player reference at the newest player, so a test that makes several
    // has to destroy the old one itself.
    GameController::playerTransform = p->handle();
    return p;
  }

  // The HUD's three numbers, bare: their animators keep a trigger until something reads it.
  void makeHudNumbers() {
    makeNumber<CoinNumber>("Coin_Number");
    makeNumber<KeyNumber>("Key_Number");
    makeNumber<BombNumber>("Bomb_Number");
  }
  template <class Number>
  void makeNumber(const char* name) {
    // The Animator is added first, so it is already on the object when the number component
    // arrives.
    host::SceneObject* o = world->createObject(name);
    o->addComponent<host::Animator>();
    o->addComponent<Number>();
  }
  bool popped(const char* name) {
    return world->findByName(name)->getComponent<host::Animator>()->triggerSet("GetBigger");
  }

  host::SceneObject* spawn(const std::string& kind, host::Vec2 at) {
    return world->instantiate(*realContent().templateAt("templates/loot/" + kind + ".json"), {at.x, at.y, 0});
  }
  // The runner is made for one call, but the state lives in the world, so successive calls carry
  // on from each other.
  void runFrames(uint64_t n) { host::HeadlessRunner(*world, nullptr).runFrames(n); }

  std::unique_ptr<host::World> world;
};

// Where a loot object of that body height rests on the floor at that distance from the player.
host::Vec2 restingAt(float distance, float bodyHeight) {
  // Solves the triangle for x, to the left of the player. For a key 0.375 high, y is 0.1875 and dy
  // 0.6625, so a distance of 2 gives x of about -1.89. The distance must be at least dy, or the
  // root is not a number.
  float y = bodyHeight * 0.5f;
  float dy = kPlayerY - y;
  return {-std::sqrt(distance * distance - dy * dy), y};
}

struct Flight {
  float reach, speed;  // autoPickDistance (units) and speed (units/s)
};
// Reports whether the object has a T, and leaves out untouched if not.
template <class T>
bool readFlight(host::SceneObject& o, Flight& out) {
  T* t = o.getComponent<T>();
  if (t) out = {t->autoPickDistance, t->speed};
  return t != nullptr;
}
Flight flightOf(host::SceneObject& o) {
  Flight f{0, 0};
  // The chain stops at the first type found. For other loot both numbers stay 0, which the
  // caller's assert on reach catches.
  readFlight<CoinObj>(o, f) || readFlight<KeyObj>(o, f) || readFlight<BombObj>(o, f);
  return f;
}

TEST_F(Loot, CoinWorthIsDrawnBelowMaxAndEqualBoundsGiveThatBound) {
  struct Case {
    int min, max;
    std::set<int> worths;
  };
  for (const Case& c : {Case{1, 4, {1, 2, 3}}, Case{5, 5, {5}}}) {
    // Made under an inactive parent, so each coin draws when the parent comes on.
    host::SceneObject* bag = world->createObject("Bag");
    bag->setActive(false);
    std::vector<CoinObj*> coins;
    // With 200 coins each worth in the range is practically certain to occur, so comparing the
    // sets checks both ends: bounds 1 and 4 must give 1, 2 and 3 but no 4.
    for (int i = 0; i < 200; ++i) {
      CoinObj* coin = world->createObject("Coin", bag->handle())->addComponent<CoinObj>();
      coin->min = c.min;
      coin->max = c.max;
      coins.push_back(coin);
    }
    bag->setActive(true);
    std::set<int> seen;
    for (CoinObj* coin : coins) seen.insert(coin->coinPrice);
    EXPECT_EQ(seen, c.worths) << c.min << ".." << c.max;
    world->destroyImmediate(bag->handle());
  }
}

TEST_F(Loot, KeyJustOutsideItsReachLiesStillOnTheFloor) {
  makePlayer();
  // Spawned at the origin only to read its reach from the component; it is moved to its real place
  // before any frame runs.
  host::SceneObject* key = spawn("key", {0, 0});
  KeyObj& k = *key->getComponent<KeyObj>();
  host::Vec2 at = restingAt(k.autoPickDistance + 0.02f, 0.375f);
  key->setPosition({at.x, at.y, 0});
  runFrames(30);  // settles on the floor's contact skin
  host::Vec3 settled = key->position();
  runFrames(60);
  ASSERT_TRUE(k.rg2d);
  // Loot that is being pulled turns kinematic, so a dynamic body shows the pull never began.
  EXPECT_EQ(k.rg2d->kind(), host::BodyKind::Dynamic);
  EXPECT_NEAR(settled.x, at.x, 1e-3);
  EXPECT_NEAR(settled.y, at.y, 0.03);
  // Exact equality on purpose: after settling, the key must not creep at all in a full second.
  EXPECT_EQ(key->position(), settled);
  EXPECT_EQ(KeyUI::CurrentKeyNumber, 0);
}

TEST_F(Loot, FlyingLootOneStepInsideFliesAtSpeedAndTheBodyTakesIt) {
  struct Case {
    const char* kind;
    float bodyHeight;
    const char* number;
    std::function<int()> counter;
    std::function<int(host::SceneObject&)> worth;
    bool hudAfterLoot;  // the HUD is built after the loot: it is found at pickup
  };
  const Case cases[] = {
      {"key", 0.375f, "Key_Number", [] { return KeyUI::CurrentKeyNumber; }, [](host::SceneObject&) { return 1; },
       false},
      {"bomb", 0.62f, "Bomb_Number", [] { return BombUI::CurrentBombNumber; }, [](host::SceneObject&) { return 1; },
       false},
      {"coin", 0.5f, "Coin_Number", [] { return CoinUI::CurrentCoinNumber; },
       [](host::SceneObject& o) { return o.getComponent<CoinObj>()->coinPrice; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Resets the counters, so each case can expect 0 before the pickup and exactly the worth after
    // it.
    freshWorld();
    if (!c.hudAfterLoot) makeHudNumbers();
    makePlayer();
    host::SceneObject* loot = spawn(c.kind, {0, 0});
    if (c.hudAfterLoot) makeHudNumbers();
    // Worth and handle are taken now because the loot is destroyed on pickup. After that only the
    // handle may be asked, and it reads false.
    int worth = c.worth(*loot);
    auto* rb = loot->getComponent<host::Rigidbody>();
    host::ObjectHandle h = loot->handle();
    const auto [reach, speed] = flightOf(*loot);
    ASSERT_GT(reach, 0.02f);
    // 0.02 inside the reach, the mirror of the key test's 0.02 outside.
    host::Vec2 at = restingAt(reach - 0.02f, c.bodyHeight);
    loot->setPosition({at.x, at.y, 0});

    runFrames(1);
    EXPECT_EQ(rb->kind(), host::BodyKind::Kinematic);
    float moved = std::sqrt(host::sqrMagnitude(loot->position().xy() - at));
    // One frame covers speed / 60, so a speed of 6 would move it 0.1 units. The counter is still 0
    // because the pull alone collects nothing.
    EXPECT_NEAR(moved, speed * kFrame, 1e-3);
    EXPECT_EQ(c.counter(), 0);

    runFrames(30);
    EXPECT_FALSE(h) << "not collected";
    EXPECT_EQ(c.counter(), worth);
    EXPECT_TRUE(popped(c.number));
  }
}

TEST_F(Loot, OnlyTheCapsuleCollectsEvenWhenTheLootSitsOnHim) {
  struct Case {
    Shape shape;
    bool taken;
  };
  for (const Case& c : {Case{Shape::Capsule, true}, Case{Shape::Feet, false}, Case{Shape::HitBox, false}}) {
    SCOPED_TRACE(int(c.shape));
    // The world is kept between these cases, so the coins from the capsule case have to be cleared
    // by hand.
    CoinUI::CurrentCoinNumber = 0;
    host::SceneObject* player = makePlayer({c.shape});
    // The coin reaches from the floor to y = 0.5, which overlaps the feet (up to 0.15) as well as
    // the hit box (from 0.4). A refusal is thus due to the shape and not to distance.
    host::ObjectHandle coin = spawn("coin", {0, 0.25f})->handle();
    host::ObjectHandle bottle = spawn("bottle_mp", {0.2f, 0.3f})->handle();
    runFrames(40);
    EXPECT_EQ(!coin, c.taken);
    EXPECT_EQ(!bottle, c.taken);
    EXPECT_EQ(CoinUI::CurrentCoinNumber > 0, c.taken);
    world->destroyImmediate(player->handle());
    // In the capsule case both handles are already empty here, and destroyImmediate is relied on
    // to accept that.
    world->destroyImmediate(coin);
    world->destroyImmediate(bottle);
  }
}

TEST_F(Loot, BottlesAtFullAndBelowFullThenTheHudClamp) {
  host::SceneObject* hud = world->createObject("Hud");
  hud->addComponent<HealthBar>();
  MagicBar* magic = hud->addComponent<MagicBar>();
  magic->minMagicMax = 5;
  magic->maxMagicMax = 6;
  // Gives the bars their first frame before the cases write health and magic, so their start-up
  // can't overwrite a case's values.
  runFrames(1);
  struct Case {
    const char* kind;
    int current;  // health, or magic of a maximum of 5
    bool taken;
    int shown;  // after the HUD's clamp
  };
  // With bottles of 3 health and 2 magic: 9 + 3 = 12 is cut to 10, 5 + 3 = 8 stands, and 5 + 2 = 7
  // is cut to 5. Full health refuses the bottle, while full magic still takes it.
  const Case cases[] = {
      {"bottle_hp", 10, false, 10}, {"bottle_hp", 9, true, 10}, {"bottle_hp", 5, true, 8}, {"bottle_mp", 5, true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.current));
    bool hp = std::string(c.kind) == "bottle_hp";
    HealthBar::HealthMax = 10;
    HealthBar::HealthCurrent = hp ? c.current : 10;
    MagicBar::magicCurrent = hp ? 1 : c.current;
    host::SceneObject* player = makePlayer();
    host::SceneObject* bottle = spawn(c.kind, {0.1f, 0.32f});
    // Replaces the random amounts after the spawn, so the sums in the table are exact.
    if (auto* b = bottle->getComponent<BottleHpObj>()) b->randomHP = 3;
    if (auto* b = bottle->getComponent<BottleMpObj>()) b->randomMP = 2;
    host::ObjectHandle h = bottle->handle();
    runFrames(10);
    EXPECT_EQ(!h, c.taken);
    EXPECT_EQ(hp ? HealthBar::HealthCurrent : MagicBar::magicCurrent, c.shown);
    world->destroyImmediate(player->handle());
    world->destroyImmediate(h);
  }
}

class RealHiddenRooms : public RealLevel {};

TEST_F(RealHiddenRooms, EachHoldsLootWorthAKeyThatStaysInsideTheRoom) {
  load(2, 1);
  constexpr int kOtherLootWorth = 3;  // coins a bottle or a bomb is reckoned at
  float x = 0;
  for (const auto& [path, t] : realContent().templates()) {
    if (path.rfind("rooms/hidden/", 0) != 0) continue;
    SCOPED_TRACE(path);
    // Rooms are placed 60 apart and 300 up, clear of the loaded level and of its player, who could
    // otherwise draw the loot in.
    x += 60;
    host::SceneObject* room = world->instantiate(*t, {x, 300, 0});
    std::vector<host::ObjectHandle> loot;
    int coins = 0, others = 0, worth = 0;
    // A std::function, because the lambda has to call itself for the children. Coins count at
    // their drawn price, other loot at the flat rate.
    std::function<void(host::SceneObject&)> walk = [&](host::SceneObject& o) {
      if (auto* c = o.getComponent<CoinObj>()) ++coins, worth += c->coinPrice, loot.push_back(o.handle());
      if (o.getComponent<BottleHpObj>() || o.getComponent<BottleMpObj>() || o.getComponent<BombObj>() ||
          o.getComponent<KeyObj>())
        ++others, worth += kOtherLootWorth, loot.push_back(o.handle());
      for (host::ObjectHandle ch : o.children()) walk(*ch);
    };
    walk(*room);
    EXPECT_GE(coins, 6);
    EXPECT_GE(others, 1);
    // Asks for more than the two minimums above: six coins worth 1 and one bottle make only 6 + 3
    // = 9.
    EXPECT_GE(worth, 10);
    // Two seconds for the loot to drop and come to rest before its place and speed are checked.
    runFrames(120);
    for (host::ObjectHandle h : loot) {
      ASSERT_TRUE(h);
      // Relative to the room's origin, its top left corner: the inside runs from 0 to 40 in x and
      // from 0 down to -18 in y.
      host::Vec3 p = h->position() - room->position();
      EXPECT_GT(p.x, 0) << h->name();
      EXPECT_LT(p.x, 40) << h->name();
      EXPECT_LT(p.y, 0) << h->name();
      EXPECT_GT(p.y, -18) << h->name();
      EXPECT_NEAR(h->getComponent<host::Rigidbody>()->velocity.y, 0, 1e-2) << h->name() << " still falling";
    }
    world->destroyImmediate(room->handle());
  }
}

}  // namespace
