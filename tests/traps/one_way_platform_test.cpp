// The one-way planks turning over with down held: a plank of tiles over a floor, the room's
// "Tiles" object carrying the effector and OneWayPlatform as every room does, and the game's
// own player with his real body and movement.
#include <gtest/gtest.h>

#include <memory>

#include "host/collider.h"
#include "host/physics/platform_effector.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/tile_map.h"
#include "hud/health_bar.h"
#include "player/player_controller.h"
#include "support/game_fixture.h"
#include "support/held.h"
#include "traps/one_way_platform.h"

namespace {

constexpr float kOnPlank = -4 + 0.8f;  // the player's origin standing on the plank (top y -4)
constexpr float kOnFloor = -7 + 0.8f;  // ... on the floor (top y -7)

class OneWayPlanks : public ::testing::Test {
 protected:
  OneWayPlanks() {
    resetClassWideState();
    HealthBar::HealthMax = HealthBar::HealthCurrent = 20;  // alive
    world = std::make_unique<host::World>(&realContent());
    host::SceneObject* tiles = world->createObject("Tiles");
    // Each row is one unit high, counted down from y 0, so row 4 puts the plank's top at -4 and
    // row 7 the floor's at -7. The plank covers x 3 to 9: the tests' 5, 6 and 7 are over it, 1.5
    // and 10.5 are clear of it.
    tiles->addComponent<host::TileMap>()->rows = {"............", "............", "............", "............",
                                                  "...------...", "............", "............", "############"};
    effector = tiles->addComponent<host::PlatformEffector>();
    tiles->addComponent<OneWayPlatform>();
    player = world->instantiate(*realContent().templateAt("templates/player.json"), {5, kOnPlank, 0});
    controller = player->getComponent<PlayerController>();
  }
  ~OneWayPlanks() override {
    // The world goes first, so anything its components change in class-wide state while they are
    // destroyed is still reset.
    world.reset();
    resetClassWideState();
  }
  void runFrames(uint64_t n) { host::HeadlessRunner(*world, nullptr).runFrames(n); }
  // The key stays down across frames until it is released, so one call covers a whole run of
  // frames.
  void holdDown(bool down) {
    if (down) world->input().press("<Keyboard>/s");
    else world->input().release("<Keyboard>/s");
  }
  host::SceneObject* bomb(float x, float y) {
    host::SceneObject* b = world->createObject("Bomb");
    b->setTag("Bomb");
    b->setLayer("Debris");
    b->setLocalPosition({x, y, 0});
    b->addComponent<host::Rigidbody>()->gravityScale = 3;
    // Half of the 0.5 height puts a resting bomb's centre 0.25 above the surface: -3.75 on the
    // plank, -6.75 on the floor.
    b->addComponent<host::BoxCollider>()->size = {0.5f, 0.5f};
    return b;
  }

  std::unique_ptr<host::World> world;
  Held<host::PlatformEffector> effector;
  Held<host::SceneObject> player;
  Held<PlayerController> controller;
};

TEST_F(OneWayPlanks, TurnOverOnlyWhileDownIsHeldAndThePlayerStandsOnGround) {
  runFrames(20);
  ASSERT_TRUE(controller->grounded);
  EXPECT_EQ(effector->rotationalOffset, 0);
  EXPECT_NEAR(player->position().y, kOnPlank, 0.05f) << "standing on the plank";

  player->setPosition({10.5f, 3, 0});  // in the air beside the plank, falling to the floor
  // He was grounded on the plank until now; a frame passes before down is pressed, so that the key
  // is first seen with him in the air.
  runFrames(1);
  holdDown(true);
  runFrames(5);
  ASSERT_FALSE(controller->grounded);
  EXPECT_EQ(effector->rotationalOffset, 0) << "down held in the air does not turn it";
  for (int i = 0; i < 120 && !controller->grounded; ++i) runFrames(1);
  ASSERT_NEAR(player->position().y, kOnFloor, 0.05f);
  // The loop ends in the frame that grounds him, so one more frame lets OneWayPlatform act on it.
  runFrames(1);
  EXPECT_EQ(effector->rotationalOffset, 180) << "any ground will do";
  holdDown(false);
  runFrames(1);
  EXPECT_EQ(effector->rotationalOffset, 0);
}

TEST_F(OneWayPlanks, ABombOnAPlankFallsThroughWhileThePlayerHoldsDownElsewhere) {
  player->setPosition({1.5f, kOnFloor, 0});
  host::SceneObject* b = bomb(6, -3.5f);
  runFrames(40);
  ASSERT_NEAR(b->position().y, -3.75f, 0.05f) << "it rests on the plank";
  holdDown(true);
  runFrames(60);
  EXPECT_NEAR(b->position().y, -6.75f, 0.05f) << "fallen to the floor";
  // Floor and plank share one tile map and effector, so this also checks that the floor still
  // holds him with the effector turned.
  EXPECT_NEAR(player->position().y, kOnFloor, 0.05f);
}

TEST_F(OneWayPlanks, ThePlayersOwnDropThroughStillWorksAndThePlankHoldsHimAgainAfter) {
  host::SceneObject* b = bomb(7, -3.5f);  // on the same plank
  runFrames(20);
  holdDown(true);
  runFrames(2);
  EXPECT_EQ(player->layer(), "OneWayPlatform");
  EXPECT_EQ(effector->rotationalOffset, 180);
  runFrames(60);
  EXPECT_NEAR(player->position().y, kOnFloor, 0.05f) << "dropped through";
  EXPECT_NEAR(b->position().y, -6.75f, 0.05f) << "and the bomb with him";
  // Down is still held here, so the layer comes back without the key being released.
  EXPECT_EQ(player->layer(), "Player") << "landed: his layer is back";
  holdDown(false);
  runFrames(2);
  EXPECT_EQ(effector->rotationalOffset, 0);

  // The jump has to lift his origin more than 3 units, from -6.2 to above -3.2, with the effector
  // back at 0.
  world->input().press("<Keyboard>/space");  // up through the plank from below
  runFrames(2);
  world->input().release("<Keyboard>/space");
  runFrames(80);
  EXPECT_NEAR(player->position().y, kOnPlank, 0.05f) << "jumped through from below and stands on it";
  // The height alone could match in passing during the jump; being grounded shows that the plank
  // holds him.
  EXPECT_TRUE(controller->grounded);
}

}  // namespace
