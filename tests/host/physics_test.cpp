// The physics system stepped through real frames: trigger contacts for every pairing of
// body kinds, switching colliders off and on, destruction, tile floors, one-way platforms,
// layer queries and run-time layer changes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "host/collider.h"
#include "host/physics/physics_world.h"
#include "host/physics/platform_effector.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/tile_map.h"
#include "host/world.h"
#include "support/held.h"

namespace {

using Events = std::vector<std::string>;

// Writes "+Name" / "-Name" for each trigger contact that begins / ends.
struct TriggerLog : host::Component {
  GK_COMPONENT(TriggerLog)
  Events events;
  void onTriggerBegin(host::Collider& other) override { events.push_back("+" + other.object().name()); }
  void onTriggerEnd(host::Collider& other) override { events.push_back("-" + other.object().name()); }
};

// Destroys, at once, whatever tagged "Doomed" begins touching it.
struct Reaper : host::Component {
  GK_COMPONENT(Reaper)
  void onTriggerBegin(host::Collider& other) override {
    if (other.object().compareTag("Doomed")) object().world().destroyImmediate(other.objectHandle());
  }
};

// Drives its body sideways every physics step, as the player's run does.
struct Pusher : host::Component {
  GK_COMPONENT(Pusher)
  float speed = 6;  // units / s
  void onPhysicsStep() override { object().getComponent<host::Rigidbody>()->velocity.x = speed; }
};

// Switches its own collider off at the first contact that begins, as the player's hit box
// does when he is hurt.
struct OneHitThenOff : host::Component {
  GK_COMPONENT(OneHitThenOff)
  Events hits;
  bool armed = true;
  void onTriggerBegin(host::Collider& other) override {
    hits.push_back(other.object().name());
    if (armed) object().getComponent<host::BoxCollider>()->setEnabled(false);
  }
};

enum class Shape { Box, Circle, Capsule, Polygon };

class Physics : public ::testing::Test {
 protected:
  Physics() { world.setPhysics(&physics); }

  host::SceneObject* make(const std::string& name, host::Vec2 at, const std::string& layer = "Default") {
    host::SceneObject* o = world.createObject(name);
    o->setPosition({at.x, at.y, 0});
    o->setLayer(layer);
    return o;
  }
  // A collider about 0.8 across.
  static host::Collider* addShape(host::SceneObject* o, Shape s, bool trigger) {
    host::Collider* c = nullptr;
    switch (s) {
      case Shape::Box: {
        auto* b = o->addComponent<host::BoxCollider>();
        b->size = {0.8f, 0.8f};
        c = b;
        break;
      }
      case Shape::Circle: {
        auto* k = o->addComponent<host::CircleCollider>();
        k->radius = 0.4f;
        c = k;
        break;
      }
      case Shape::Capsule: {
        auto* k = o->addComponent<host::CapsuleCollider>();
        k->size = {0.6f, 1.0f};
        c = k;
        break;
      }
      case Shape::Polygon: {
        auto* p = o->addComponent<host::PolygonCollider>();
        p->points = {-0.4f, -0.4f, 0.4f, -0.4f, 0.0f, 0.4f};
        c = p;
        break;
      }
    }
    c->isTrigger = trigger;
    return c;
  }
  static host::BoxCollider* addBox(host::SceneObject* o, host::Vec2 size, bool trigger = false) {
    auto* b = o->addComponent<host::BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }
  static host::Rigidbody* addBody(host::SceneObject* o, const char* type, float gravityScale = 1) {
    auto* rb = o->addComponent<host::Rigidbody>();
    rb->bodyType = type;
    rb->gravityScale = gravityScale;
    return rb;
  }
  host::SceneObject* tiles(std::vector<std::string> rows, host::Vec2 at = {}) {
    host::SceneObject* o = make("Tiles", at);
    o->addComponent<host::TileMap>()->rows = std::move(rows);
    return o;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(0.02);  // one physics step each
  }

  host::World world;
  host::PhysicsWorld physics{world, host::PhysicsConfig()};
};

// ---- trigger contacts --------------------------------------------------------------

struct PairCase {
  const char* name;
  const char* moverBody;
  Shape moverShape;
  bool moverTrigger;
  bool areaTrigger;
  bool reported;
};

class TriggerPairs : public Physics, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairs, BeginOnEntryAndEndOnExitOnBothSides) {
  const PairCase& c = GetParam();
  host::SceneObject* area = make("Area", {0, 0});
  addShape(area, Shape::Box, c.areaTrigger);
  auto* areaLog = area->addComponent<TriggerLog>();
  host::SceneObject* mover = make("Mover", {-3, 0});
  addShape(mover, c.moverShape, c.moverTrigger);
  addBody(mover, c.moverBody, 0)->velocity = {5, 0};
  auto* moverLog = mover->addComponent<TriggerLog>();

  frames(30);  // centred on the area
  EXPECT_EQ(moverLog->events, c.reported ? Events{"+Area"} : Events{});
  EXPECT_EQ(areaLog->events, c.reported ? Events{"+Mover"} : Events{});
  frames(30);  // well past it
  EXPECT_EQ(moverLog->events, c.reported ? (Events{"+Area", "-Area"}) : Events{});
  EXPECT_EQ(areaLog->events, c.reported ? (Events{"+Mover", "-Mover"}) : Events{});
  EXPECT_NEAR(mover->position().x, 3, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerPairs,
    ::testing::Values(PairCase{"DynamicBodyThroughStaticTrigger", "dynamic", Shape::Box, false, true, true},
                      PairCase{"KinematicBodyThroughStaticTrigger", "kinematic", Shape::Circle, false, true, true},
                      PairCase{"KinematicCapsuleTriggerThroughStaticSolid", "kinematic", Shape::Capsule, true, false,
                               true},
                      PairCase{"TriggerThroughTrigger", "kinematic", Shape::Polygon, true, true, true},
                      PairCase{"DynamicTriggerThroughTrigger", "dynamic", Shape::Box, true, true, true},
                      PairCase{"TwoSolidsAreNoTriggerContact", "kinematic", Shape::Box, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Switch { Component, Object, Parent };

class SwitchingColliders : public Physics, public ::testing::WithParamInterface<Switch> {
 protected:
  void set(host::SceneObject* area, host::Collider* c, bool on) {
    switch (GetParam()) {
      case Switch::Component: c->setEnabled(on); break;
      case Switch::Object: area->setActive(on); break;
      case Switch::Parent: area->parentObject()->setActive(on); break;
    }
  }

  // A trigger area "Area" under a "Room", with a dynamic body inside it that logs its calls.
  std::tuple<host::SceneObject*, host::Collider*, TriggerLog*> areaAroundABody() {
    host::SceneObject* room = make("Room", {0, 0});
    host::SceneObject* area = world.createObject("Area", room->handle());
    host::Collider* areaShape = addBox(area, {2, 2}, true);
    host::SceneObject* body = make("Body", {0.2f, 0});
    addBox(body, {0.5f, 0.5f});
    addBody(body, "dynamic", 0);
    return {area, areaShape, body->addComponent<TriggerLog>()};
  }
};

TEST_P(SwitchingColliders, OffInsideEndsAndOnInsideBegins) {
  auto [area, areaShape, log] = areaAroundABody();

  frames(1);
  EXPECT_EQ(log->events, Events{"+Area"});
  set(area, areaShape, false);
  frames(1);
  EXPECT_EQ(log->events, (Events{"+Area", "-Area"}));
  frames(2);
  set(area, areaShape, true);
  frames(1);
  EXPECT_EQ(log->events, (Events{"+Area", "-Area", "+Area"}));
}

// A hit box switched off and straight on again, with no step in between, still ends its
// contacts and begins them anew: a quick second swing hits again.
TEST_P(SwitchingColliders, OffAndOnBetweenTwoStepsBeginsAgain) {
  auto [area, areaShape, log] = areaAroundABody();

  frames(3);
  ASSERT_EQ(log->events, Events{"+Area"});
  set(area, areaShape, false);
  set(area, areaShape, true);
  frames(2);
  EXPECT_EQ(log->events, (Events{"+Area", "-Area", "+Area"}));
  frames(3);
  EXPECT_EQ(log->events.size(), 3u) << "standing on, nothing more happens";
}

INSTANTIATE_TEST_SUITE_P(Physics, SwitchingColliders,
                         ::testing::Values(Switch::Component, Switch::Object, Switch::Parent), [](const auto& info) {
                           return std::string(info.param == Switch::Component ? "ComponentDisabled"
                                              : info.param == Switch::Object  ? "ObjectInactive"
                                                                              : "ParentInactive");
                         });

// Two bodies reach the hit box in the same step; the first contact switches it off, so the
// second never begins (nor ends), and both begin again once it is back on.
TEST_F(Physics, AColliderSwitchedOffByAHookBeginsNoFurtherContactsOfThatStep) {
  host::SceneObject* hitBox = make("HitBox", {0, 0});
  host::BoxCollider* shape = addBox(hitBox, {2, 2}, true);
  auto* hits = hitBox->addComponent<OneHitThenOff>();
  std::vector<TriggerLog*> logs;
  for (auto [name, x] : {std::pair{"A", -0.5f}, std::pair{"B", 0.5f}}) {
    host::SceneObject* o = make(name, {x, 0});
    addBox(o, {0.5f, 0.5f});
    addBody(o, "dynamic", 0);
    logs.push_back(o->addComponent<TriggerLog>());
  }
  frames(1);
  ASSERT_EQ(hits->hits.size(), 1u);
  const size_t first = hits->hits[0] == "A" ? 0 : 1;
  EXPECT_EQ(logs[first]->events, Events{"+HitBox"});
  EXPECT_EQ(logs[1 - first]->events, Events{});
  frames(2);
  EXPECT_EQ(logs[first]->events, (Events{"+HitBox", "-HitBox"}));
  EXPECT_EQ(logs[1 - first]->events, Events{});

  hits->armed = false;
  shape->setEnabled(true);
  frames(1);
  EXPECT_EQ(logs[0]->events.back(), "+HitBox");
  EXPECT_EQ(logs[1]->events.back(), "+HitBox");
}

TEST_F(Physics, DestroyingAnObjectEndsItsContactsEvenFromInsideAHook) {
  host::SceneObject* area = make("Area", {0, 0});
  addBox(area, {4, 4}, true);
  auto* log = area->addComponent<TriggerLog>();
  host::SceneObject* a = make("A", {-1, 0});
  host::SceneObject* b = make("B", {1, 0});
  for (host::SceneObject* o : {a, b}) {
    addBox(o, {0.5f, 0.5f});
    addBody(o, "dynamic", 0);
  }
  frames(1);
  EXPECT_EQ(log->events, (Events{"+A", "+B"}));

  world.destroy(a->handle());  // at the end of the frame
  frames(1);
  EXPECT_EQ(log->events, (Events{"+A", "+B", "-A"}));

  b->setTag("Doomed");
  host::SceneObject* reaper = make("Reaper", {1, 0});
  addBox(reaper, {1, 1}, true);
  reaper->addComponent<Reaper>();
  host::ObjectHandle bh = b->handle();
  frames(1);  // two static triggers touch too
  EXPECT_FALSE(bh);
  EXPECT_EQ(log->events, (Events{"+A", "+B", "-A", "+Reaper", "-B"}));
  frames(2);  // nothing left over from the destroyed shapes
  EXPECT_EQ(log->events.size(), 5u);
}

// What the simulation kept for a destroyed object (its records, its cached parts) is given
// to what comes next in its place: the newcomer must start from nothing of it.
TEST_F(Physics, AnObjectMadeWhereADestroyedOneWasStartsAfresh) {
  host::SceneObject* area = make("Area", {0, 0});
  addBox(area, {4, 4}, true);
  auto* log = area->addComponent<TriggerLog>();
  host::SceneObject* old = make("Old", {0, 0});
  addBox(old, {0.5f, 0.5f});
  old->addComponent<TriggerLog>();  // as many components as the newcomer has
  frames(2);
  world.destroy(old->handle());
  frames(3);  // the contact ends; the records go
  EXPECT_EQ(log->events, (Events{"+Old", "-Old"}));

  host::SceneObject* fresh = make("New", {0, 0});
  addBox(fresh, {0.5f, 0.5f});
  addBody(fresh, "dynamic", 4);
  frames(1);
  EXPECT_EQ(log->events, (Events{"+Old", "-Old", "+New"}));
  frames(40);  // a body of its own: it falls out of the area
  EXPECT_LT(fresh->position().y, -3.0f);
  EXPECT_EQ(log->events, (Events{"+Old", "-Old", "+New", "-New"}));
}

// ---- bodies on tile maps -----------------------------------------------------------

TEST_F(Physics, BodyFallsAndRestsOnAMergedFloor) {
  host::SceneObject* map = tiles({"......", "......", "######", "######"});
  host::SceneObject* box = make("Box", {3, 2});
  addBox(box, {0.8f, 0.8f});
  auto* rb = addBody(box, "dynamic");
  frames(100);
  EXPECT_NEAR(box->position().y, -2 + 0.4f, 0.03f);
  EXPECT_NEAR(rb->velocity.y, 0, 0.05f);
  ASSERT_EQ(map->children().size(), 1u);  // two rows of six tiles: one shape
  host::SceneObject* floor = map->children().front().get();
  EXPECT_EQ(floor->name(), "Solid");
  EXPECT_EQ(floor->layer(), "Foreground");
}

// Over 30 separate tiles either body would catch on the seams: the box stops dead, the
// capsule bumps and loses speed.
struct SlideCase {
  const char* name;
  Shape shape;
  float gravityScale;
};

class SlidingOverTiles : public Physics, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlidingOverTiles, KeepsItsSpeedAndHeight) {
  tiles({std::string(30, '.'), std::string(30, '#')});
  host::SceneObject* body = make("Body", {1, 0});
  if (GetParam().shape == Shape::Box)
    addBox(body, {0.9f, 0.9f});
  else
    body->addComponent<host::CapsuleCollider>()->size = {0.8f, 1.6f};
  auto* rb = addBody(body, "dynamic", GetParam().gravityScale);
  body->addComponent<Pusher>()->speed = 6;
  frames(20);  // landed
  float y0 = body->position().y;
  for (int i = 0; i < 300 && body->position().x < 28; ++i) {
    frames(1);
    ASSERT_NEAR(rb->velocity.x, 6, 0.01f) << "at x = " << body->position().x;
    ASSERT_NEAR(body->position().y, y0, 0.01f) << "at x = " << body->position().x;
  }
  EXPECT_GE(body->position().x, 28);
}

INSTANTIATE_TEST_SUITE_P(Physics, SlidingOverTiles,
                         ::testing::Values(SlideCase{"HeavyBox", Shape::Box, 5},
                                           SlideCase{"Capsule", Shape::Capsule, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- one-way platforms -------------------------------------------------------------

enum class Platform { Tiles, TilesTurnedOver, Effector, EffectorTurnedOver };

struct OneWayCase {
  const char* name;
  Platform platform;
  const char* layer;
  float startY, startVy;
  float endY;
};

constexpr float kOnPlatform = -2 + 0.4f;  // centre of a 0.8 box standing on the platform
constexpr float kOnFloor = -6 + 0.4f;     // ... on the floor below it

class OneWay : public Physics, public ::testing::WithParamInterface<OneWayCase> {};

TEST_P(OneWay, PassesFromBelowAndStandsOnTop) {
  const OneWayCase& c = GetParam();
  bool tileOneWay = c.platform == Platform::Tiles || c.platform == Platform::TilesTurnedOver;
  host::SceneObject* map =
      tiles({"......", "......", tileOneWay ? "..--.." : "......", "......", "......", "......", "######"});
  if (c.platform == Platform::TilesTurnedOver) map->addComponent<host::PlatformEffector>()->rotationalOffset = 180;
  if (!tileOneWay) {
    host::SceneObject* p = make("Ledge", {3, -2.5f});
    addBox(p, {2, 1});
    p->addComponent<host::PlatformEffector>()->rotationalOffset = c.platform == Platform::Effector ? 0 : 180;
  }
  host::SceneObject* body = make("Body", {3, c.startY}, c.layer);
  addBox(body, {0.8f, 0.8f});
  addBody(body, "dynamic")->velocity = {0, c.startVy};
  frames(150);
  EXPECT_NEAR(body->position().y, c.endY, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, OneWay,
    ::testing::Values(
        OneWayCase{"TileJumpedThroughFromBelow", Platform::Tiles, "Player", kOnFloor, 10, kOnPlatform},
        OneWayCase{"TileStoodOn", Platform::Tiles, "Player", kOnPlatform, 0, kOnPlatform},
        OneWayCase{"TileFallenThroughOnOneWayLayer", Platform::Tiles, "OneWayPlatform", kOnPlatform, 0, kOnFloor},
        OneWayCase{"TilesTurnedOverByTheMapsEffector", Platform::TilesTurnedOver, "Player", kOnPlatform, 0, kOnFloor},
        OneWayCase{"EffectorJumpedThroughFromBelow", Platform::Effector, "Player", kOnFloor, 10, kOnPlatform},
        OneWayCase{"EffectorStoodOn", Platform::Effector, "Player", kOnPlatform, 0, kOnPlatform},
        OneWayCase{"EffectorTurnedOverDropsWhatStandsOnIt", Platform::EffectorTurnedOver, "Player", kOnPlatform, 0,
                   kOnFloor}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, TheTileMapsEffectorTurnedAtRunTimeDropsWhatStandsOnThePlanksAndHoldsAgainWhenTurnedBack) {
  host::SceneObject* map = tiles({"......", "......", "..----", "......", "......", "......", "######"});
  auto* effector = map->addComponent<host::PlatformEffector>();
  host::SceneObject* resting = make("Resting", {3, kOnPlatform}, "Player");
  addBox(resting, {0.8f, 0.8f});
  auto* restingBody = addBody(resting, "dynamic");
  frames(60);
  ASSERT_NEAR(resting->position().y, kOnPlatform, 0.03f);
  effector->rotationalOffset = 180;
  frames(90);
  EXPECT_NEAR(resting->position().y, kOnFloor, 0.03f) << "fell through the turned-over planks";
  effector->rotationalOffset = 0;
  host::SceneObject* falling = make("Falling", {5, 1}, "Player");
  addBox(falling, {0.8f, 0.8f});
  addBody(falling, "dynamic");
  restingBody->velocity = {0, 10};
  frames(150);
  EXPECT_NEAR(falling->position().y, kOnPlatform, 0.03f) << "solid from above again";
  EXPECT_NEAR(resting->position().y, kOnPlatform, 0.03f) << "and passable from below";
}

// ---- layer queries -----------------------------------------------------------------

// A body with the player's capsule and a trigger box at its feet.
struct Walker {
  Held<host::SceneObject> object;
  Held<host::BoxCollider> feet;
};

struct TouchCase {
  const char* name;
  host::Vec2 at;
  std::vector<std::string> layers;
  bool touching;
};

class TouchingLayers : public Physics, public ::testing::WithParamInterface<TouchCase> {
 protected:
  Walker walker(host::Vec2 at) {
    host::SceneObject* o = make("Player", at, "Player");
    o->addComponent<host::CapsuleCollider>()->size = {0.8f, 1.6f};
    host::BoxCollider* feet = addBox(o, {0.6f, 0.2f}, true);
    feet->offset = {0, -0.8f};
    addBody(o, "dynamic");
    return {o, feet};
  }
  bool touches(const host::Collider& c, const std::vector<std::string>& names) {
    switch (names.size()) {
      case 1: return c.isTouchingLayers({names[0]});
      case 2: return c.isTouchingLayers({names[0], names[1]});
      default: return c.isTouchingLayers({});
    }
  }
};

TEST_P(TouchingLayers, FeetTouchWhatTheyStandIn) {
  const TouchCase& c = GetParam();
  tiles({"..H...", "..H...", "######"});
  Walker w = walker(c.at);
  frames(10);
  EXPECT_EQ(touches(*w.feet, c.layers), c.touching);
}

INSTANTIATE_TEST_SUITE_P(Physics, TouchingLayers,
                         ::testing::Values(TouchCase{"GroundUnderFeet", {0.5f, -1.2f}, {"Foreground"}, true},
                                           TouchCase{"NoLadderBesideIt", {0.5f, -1.2f}, {"Ladder"}, false},
                                           TouchCase{"LadderAtTheFoot", {2.5f, -1.2f}, {"Ladder"}, true},
                                           TouchCase{
                                               "AnyOfTheNamedLayers", {2.5f, -1.2f}, {"Platform", "Foreground"}, true},
                                           TouchCase{"InTheAir", {0.5f, 4}, {"Foreground"}, false},
                                           TouchCase{"UnknownLayerName", {0.5f, -1.2f}, {"Nowhere"}, false},
                                           TouchCase{"NoLayers", {0.5f, -1.2f}, {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, LayerChangeAtRunTimeDropsThroughAndBack) {
  tiles({"......", "......", "..--..", "......", "......", "......", "######"});
  host::SceneObject* body = make("Player", {3, kOnPlatform}, "Player");
  addBox(body, {0.8f, 0.8f});
  host::BoxCollider* feet = addBox(body, {0.6f, 0.2f}, true);
  feet->offset = {0, -0.4f};
  addBody(body, "dynamic");
  frames(10);
  EXPECT_TRUE(feet->isTouchingLayers({"OneWayPlatform"}));

  body->setLayer("OneWayPlatform");
  frames(1);
  EXPECT_FALSE(feet->isTouchingLayers({"OneWayPlatform"})) << "layers that ignore each other do not touch";
  frames(30);
  EXPECT_LT(body->position().y, -3.5f);
  body->setLayer("Player");
  frames(60);
  EXPECT_NEAR(body->position().y, kOnFloor, 0.03f);
  EXPECT_TRUE(feet->isTouchingLayers({"Foreground"}));
}

// ---- the game moving things --------------------------------------------------------

TEST_F(Physics, GameMovesTeleportBodiesAndCarryStaticColliders) {
  host::SceneObject* body = make("Body", {0, 0});
  addBox(body, {0.5f, 0.5f});
  auto* rb = addBody(body, "dynamic", 0);
  rb->velocity = {1, 0};
  frames(1);
  body->setPosition({10, 5, 0});  // as a room exit does
  frames(1);
  EXPECT_NEAR(body->position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(body->position().y, 5, 1e-4f);
  EXPECT_NEAR(rb->velocity.x, 1, 1e-4f);

  host::SceneObject* gate = make("Gate", {20, 5});
  addBox(gate, {1, 1}, true);
  auto* log = gate->addComponent<TriggerLog>();
  frames(1);
  EXPECT_EQ(log->events, Events{});
  gate->setPosition({10.2f, 5, 0});
  frames(1);
  EXPECT_EQ(log->events, Events{"+Body"});
}

TEST_F(Physics, ChildCollidersRideTheParentsBodyAndTurnWithIt) {
  host::SceneObject* player = make("Player", {0, 0});
  addBody(player, "dynamic", 0)->velocity = {0, 1};
  host::SceneObject* hand = world.createObject("Hand", player->handle());
  hand->setLocalPosition({1, 0, 0});
  addBox(hand, {0.4f, 0.4f}, true);
  auto* log = hand->addComponent<TriggerLog>();
  for (float x : {-1.0f, 1.0f}) addBox(make(x < 0 ? "Left" : "Right", {x, 1}), {0.4f, 0.4f}, true);

  frames(50);  // carried up to y = 1 by the parent's body
  EXPECT_NEAR(hand->position().y, 1, 1e-3f);
  EXPECT_EQ(log->events, (Events{"+Right"}));
  player->setLocalEulerAngles({0, 180, 0});  // facing left: the hand swaps sides
  frames(1);
  EXPECT_EQ(log->events, (Events{"+Right", "-Right", "+Left"}));
}


// ---- what stands still and what moves under it --------------------------------------
// The step works a shape's place out again only when its object or an ancestor changed,
// and looks for a kinematic body's overlaps only after a step that moved it: these are the
// cases where a stale place or a missed look would show.

struct FollowCase {
  const char* name;
  host::Vec2 after;  // the child's world position once the change is made
};

class StaticChildren : public Physics, public ::testing::WithParamInterface<FollowCase> {};

// A static trigger two units right of its parent (a third object up the chain, for the
// grandparent case) and still probes where it is and where it goes: the change above it
// must move its shape, ending the old contact and beginning the new one in the same step.
TEST_P(StaticChildren, FollowEveryChangeAboveThem) {
  const std::string change = GetParam().name;
  host::SceneObject* grandparent = make("Grandparent", {0, 0});
  host::SceneObject* parent = world.createObject("Parent", grandparent->handle());
  host::SceneObject* other = make("Other", {0, 8});
  host::SceneObject* shelf = world.createObject("Shelf", parent->handle());
  shelf->setLocalPosition({2, 0, 0});
  addBox(shelf, {0.5f, 0.5f}, true);
  std::vector<TriggerLog*> probes;
  for (host::Vec2 at : {host::Vec2{2, 0}, GetParam().after}) {
    host::SceneObject* probe = make(probes.empty() ? "Before" : "After", at);
    addBox(probe, {0.3f, 0.3f});
    addBody(probe, "dynamic", 0);
    probes.push_back(probe->addComponent<TriggerLog>());
  }
  frames(3);
  ASSERT_EQ(probes[0]->events, Events{"+Shelf"});
  ASSERT_EQ(probes[1]->events, Events{});

  if (change == "ParentMoved") parent->setPosition({0, 3, 0});
  if (change == "GrandparentMoved") grandparent->setPosition({-5, 0, 0});
  if (change == "ParentTurned") parent->setLocalEulerAngles({0, 0, 90});
  if (change == "ParentMirrored") parent->setLocalEulerAngles({0, 180, 0});
  if (change == "ParentScaled") parent->setLocalScale({2, 2, 1});
  if (change == "MovedToAnotherParent") shelf->setParent(other->handle(), false);
  frames(1);
  EXPECT_EQ(probes[0]->events, (Events{"+Shelf", "-Shelf"}));
  EXPECT_EQ(probes[1]->events, Events{"+Shelf"});
  frames(3);
  EXPECT_EQ(probes[0]->events.size() + probes[1]->events.size(), 3u) << "standing still again, nothing more";
}

INSTANTIATE_TEST_SUITE_P(Physics, StaticChildren,
                         ::testing::Values(FollowCase{"ParentMoved", {2, 3}}, FollowCase{"GrandparentMoved", {-3, 0}},
                                           FollowCase{"ParentTurned", {0, 2}}, FollowCase{"ParentMirrored", {-2, 0}},
                                           FollowCase{"ParentScaled", {4, 0}},
                                           FollowCase{"MovedToAnotherParent", {2, 8}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Moves its object (no body of its own) a little every physics step, as a platform does.
struct Glider : host::Component {
  GK_COMPONENT(Glider)
  host::Vec2 step{0.1f, 0};
  void onPhysicsStep() override {
    host::Vec3 p = object().position();
    object().setPosition({p.x + step.x, p.y + step.y, p.z});
  }
};

// A platform moved by the game carries its child's static shape: a body standing in its
// path and a static post both see the child's trigger come and go.
TEST_F(Physics, AMovingPlatformsChildColliderGoesWithIt) {
  host::SceneObject* platform = make("Platform", {0, 0});
  platform->addComponent<Glider>();
  host::SceneObject* sensor = world.createObject("Sensor", platform->handle());
  sensor->setLocalPosition({0, 1, 0});
  addBox(sensor, {0.5f, 0.5f}, true);
  host::SceneObject* rider = make("Rider", {3, 1});
  addBox(rider, {0.3f, 0.3f});
  addBody(rider, "dynamic", 0);
  auto* riderLog = rider->addComponent<TriggerLog>();
  host::SceneObject* post = make("Post", {4, 1});
  addBox(post, {0.3f, 0.3f});
  auto* postLog = post->addComponent<TriggerLog>();

  frames(15);  // the sensor has come 1.5 units: nothing yet
  EXPECT_EQ(riderLog->events, Events{});
  frames(15);  // at 3, over the rider
  EXPECT_EQ(riderLog->events, Events{"+Sensor"});
  frames(10);  // at 4, past the rider, over the post
  EXPECT_EQ(riderLog->events, (Events{"+Sensor", "-Sensor"}));
  EXPECT_EQ(postLog->events, Events{"+Sensor"});
  frames(10);
  EXPECT_EQ(postLog->events, (Events{"+Sensor", "-Sensor"}));
  EXPECT_NEAR(sensor->position().x, 5, 1e-3f);
}

// The solid side of a one-way platform turns with whatever turns above it.
TEST_F(Physics, TurningAOneWayPlatformsParentOverDropsWhatStandsOnIt) {
  tiles({"......", "......", "......", "......", "......", "......", "######"});
  host::SceneObject* pivot = make("Pivot", {3, -2.5f});
  host::SceneObject* ledge = world.createObject("Ledge", pivot->handle());
  addBox(ledge, {2, 1});
  ledge->addComponent<host::PlatformEffector>();
  host::SceneObject* body = make("Body", {3, kOnPlatform}, "Player");
  addBox(body, {0.8f, 0.8f});
  addBody(body, "dynamic");
  frames(60);
  ASSERT_NEAR(body->position().y, kOnPlatform, 0.03f);
  pivot->setLocalEulerAngles({0, 0, 180});
  frames(90);
  EXPECT_NEAR(body->position().y, kOnFloor, 0.03f);
}

// A kinematic body standing still is not looked at again, yet everything that changes
// around it is: a static shape the game moves in and out, one switched off and on, and the
// body itself setting off and stopping.
TEST_F(Physics, AKinematicTriggerStandingStillSeesWhatChangesAroundIt) {
  host::SceneObject* guard = make("Guard", {0, 0});
  addBox(guard, {1, 1}, true);
  auto* guardBody = addBody(guard, "kinematic", 0);
  auto* log = guard->addComponent<TriggerLog>();
  host::SceneObject* crate = make("Crate", {5, 0});
  host::BoxCollider* crateShape = addBox(crate, {0.5f, 0.5f});
  host::SceneObject* stone = make("Stone", {0, 4});
  addBox(stone, {0.5f, 0.5f});
  frames(3);
  EXPECT_EQ(log->events, Events{});

  crate->setPosition({0.3f, 0, 0});
  frames(3);
  EXPECT_EQ(log->events, Events{"+Crate"});
  crateShape->setEnabled(false);
  frames(2);
  crateShape->setEnabled(true);
  frames(2);
  EXPECT_EQ(log->events, (Events{"+Crate", "-Crate", "+Crate"}));
  crate->setPosition({5, 0, 0});
  frames(2);
  EXPECT_EQ(log->events, (Events{"+Crate", "-Crate", "+Crate", "-Crate"}));

  guardBody->velocity = {0, 5};  // up to the stone in 0.8 s
  frames(40);
  guardBody->velocity = {};
  frames(5);
  EXPECT_EQ(log->events.back(), "+Stone");
  EXPECT_EQ(log->events.size(), 5u);
  EXPECT_NEAR(guard->position().y, 4, 1e-3f);
  crate->setPosition({0.3f, 4, 0});
  frames(2);
  EXPECT_EQ(log->events.back(), "+Crate") << "found where the guard stopped";
  EXPECT_EQ(log->events.size(), 6u);
}

// While it waits a body begins no contacts; once awake it looks again for what came.
TEST_F(Physics, AKinematicTriggerThatWakesFindsWhatCameWhileItWaited) {
  host::SceneObject* guard = make("Guard", {0, 0});
  addBox(guard, {1, 1}, true);
  addBody(guard, "kinematic", 0);
  auto* log = guard->addComponent<TriggerLog>();
  host::SceneObject* crate = make("Crate", {5, 0});
  addBox(crate, {0.5f, 0.5f});
  frames(2);
  guard->setWaiting(true);
  frames(1);
  crate->setPosition({0.3f, 0, 0});
  frames(3);
  EXPECT_EQ(log->events, Events{});
  guard->setWaiting(false);
  frames(1);
  EXPECT_EQ(log->events, Events{"+Crate"});
  frames(3);
  EXPECT_EQ(log->events, Events{"+Crate"});
}

// Two kinematic triggers, one standing, the other arriving and stopping inside it.
TEST_F(Physics, AKinematicBodyArrivingAtAStandingOneBeginsOnceAndEndsWhenItLeaves) {
  host::SceneObject* post = make("Post", {0, 0});
  addBox(post, {1, 1}, true);
  addBody(post, "kinematic", 0);
  auto* postLog = post->addComponent<TriggerLog>();
  host::SceneObject* visitor = make("Visitor", {-4, 0});
  addBox(visitor, {0.5f, 0.5f}, true);
  auto* visitorBody = addBody(visitor, "kinematic", 0);
  visitorBody->velocity = {5, 0};
  frames(40);  // at x = 0
  visitorBody->velocity = {};
  frames(10);
  EXPECT_EQ(postLog->events, Events{"+Visitor"});
  visitorBody->velocity = {5, 0};
  frames(20);
  EXPECT_EQ(postLog->events, (Events{"+Visitor", "-Visitor"}));
}

struct ResizeCase {
  const char* name;
  float before, after;  // the area's width
  Events expected;      // the body's calls, all told
};

class ResizedWhileStill : public Physics, public ::testing::WithParamInterface<ResizeCase> {};

// Nothing moves: only the area's shape changes, near enough to the body for the two to
// stay paired in the broad phase. A kept overlap result must not outlive the shape.
TEST_P(ResizedWhileStill, ContactsFollowTheNewShape) {
  const ResizeCase& c = GetParam();
  host::SceneObject* body = make("Body", {0, 0});
  addBox(body, {0.5f, 0.5f});
  addBody(body, "dynamic", 0);
  auto* log = body->addComponent<TriggerLog>();
  host::SceneObject* area = make("Area", {0.7f, 0});
  host::BoxCollider* shape = addBox(area, {c.before, 0.5f}, true);
  frames(3);
  shape->size.x = c.after;
  frames(3);
  EXPECT_EQ(log->events, c.expected);
  EXPECT_EQ(body->position().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Physics, ResizedWhileStill,
                         ::testing::Values(ResizeCase{"GrownOverTheBody", 0.5f, 1.2f, {"+Area"}},
                                           ResizeCase{"ShrunkOffTheBody", 1.2f, 0.5f, {"+Area", "-Area"}},
                                           ResizeCase{"ResizedStillClear", 0.5f, 0.6f, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game type built on a collider type is a collider.
struct SpikeBox : host::BoxCollider {
  GK_COMPONENT(SpikeBox)
};

TEST_F(Physics, AColliderOfADerivedTypeIsStillACollider) {
  host::SceneObject* spikes = make("Spikes", {0, 0});
  spikes->addComponent<SpikeBox>()->isTrigger = true;
  host::SceneObject* body = make("Body", {0, 0.2f});
  addBox(body, {0.5f, 0.5f});
  addBody(body, "dynamic", 0);
  auto* log = body->addComponent<TriggerLog>();
  frames(1);
  EXPECT_EQ(log->events, Events{"+Spikes"});
  EXPECT_EQ(physics.fixtureCount(), 2u);
}

}  // namespace
