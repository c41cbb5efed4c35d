// The collapsing and the moving platform, from their room templates, with a player who has a
// real body (capsule, feet, hit box) on a floor whose top is at y = 0.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy_scene.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "traps/moving_platform.h"
#include "traps/trap_platform.h"

namespace {

constexpr host::Vec3 kPlatformAt{0, 3, 0};
constexpr float kStandY = 3 + 0.25f + 0.8f;  // player origin when his capsule stands on a platform at y 3

class Platforms : public EnemyScene {
 protected:
  Platforms() {
    // A player who falls and stands: a solid capsule and a body.
    player->getComponent<host::CapsuleCollider>()->isTrigger = false;
    auto* rb = player->addComponent<host::Rigidbody>();
    rb->gravityScale = 3;
  }
  host::SceneObject* place(const std::string& name) { return world->instantiate(tmpl("platforms/" + name), kPlatformAt); }
  void putPlayer(float x, float y) {
    player->setPosition({x, y, 0});
    player->getComponent<host::Rigidbody>()->velocity = {0, 0};
  }
  double now() const { return world->time().gameTime; }
  void runUntil(double t) {
    while (now() < t - 1e-6) runFrames(1);
  }
};

TEST_F(Platforms, CollapseChainRunsInGameTimeAfterTheLandingEvenIfThePlayerLeaves) {
  host::SceneObject* trap = place("trap_platform");
  host::ObjectHandle handle = trap->handle();
  auto* anim = trap->getComponent<host::Animator>();
  auto* solid = trap->findChild("Solid")->getComponent<host::BoxCollider>();
  putPlayer(0, kStandY);
  runFrames(1);  // lands in this frame's physics step
  double landed = now();
  runFrames(2);
  EXPECT_NEAR(player->position().y, kStandY, 0.05f) << "an intact platform carries the player";
  putPlayer(10, 1);  // steps off at once
  runUntil(landed + 0.45);
  EXPECT_EQ(anim->stateName(), "Idle");
  runUntil(landed + 0.55);
  EXPECT_EQ(anim->stateName(), "Collapse");
  runUntil(landed + 0.75);
  EXPECT_TRUE(solid->enabled());
  runUntil(landed + 0.85);
  EXPECT_FALSE(solid->enabled());
  putPlayer(0, kStandY);
  runFrames(40);
  EXPECT_LT(player->position().y, 1.5f) << "fallen through the platform";
  runUntil(landed + 1.75);
  EXPECT_TRUE(handle.get());
  runUntil(landed + 1.85);
  EXPECT_FALSE(handle.get());
}

TEST_F(Platforms, LandingTwiceDoesNotDelayTheCollapse) {
  host::SceneObject* trap = place("trap_platform");
  auto* anim = trap->getComponent<host::Animator>();
  putPlayer(0, kStandY);
  runFrames(1);
  double landed = now();
  runUntil(landed + 0.3);
  putPlayer(10, 1);
  runFrames(2);
  putPlayer(0, kStandY);  // lands again
  runUntil(landed + 0.55);
  EXPECT_EQ(anim->stateName(), "Collapse");
}

TEST_F(Platforms, OnlyThePlayersFeetStartTheCollapse) {
  host::SceneObject* trap = place("trap_platform");
  player->getComponent<host::BoxCollider>()->setEnabled(false);
  putPlayer(0, kStandY);
  runFrames(90);
  EXPECT_EQ(trap->getComponent<host::Animator>()->stateName(), "Idle");
}

TEST_F(Platforms, MovingPlatformTravelsAtTwoUnitsPerSecondAndPausesAtEachEnd) {
  host::SceneObject* holder = place("moving_platform");
  host::SceneObject* platform = holder->findChild("MovingPlatform");
  struct Sample {
    double t;   // s after start
    float x;    // expected platform x
  };
  // Heads for mark 1 (x 3) first, arrives within 0.2 at 1.4 s and leaves at 1.9 s; back at
  // mark 0 (x -3) within 0.2 at 4.8 s, pausing 0.5 s again.
  const Sample samples[] = {{0.5, 1.0f}, {1.0, 2.0f}, {1.8, 3.0f}, {2.4, 2.0f}, {4.3, -1.8f}, {5.2, -3.0f}, {6.0, -1.6f}};
  runFrames(1);
  double start = now();
  for (const Sample& s : samples) {
    runUntil(start + s.t);
    EXPECT_NEAR(platform->position().x, s.x, 0.1f) << "at " << s.t << " s";
  }
}

TEST_F(Platforms, MovingPlatformCarriesAStandingPlayerAndGivesHimBackToHisParent) {
  host::SceneObject* actors = world->createObject("Actors");
  player->setParent(actors->handle());
  host::SceneObject* holder = place("moving_platform");
  host::SceneObject* platform = holder->findChild("MovingPlatform");
  putPlayer(0.5f, kStandY);
  runFrames(1);
  float offset = player->position().x - platform->position().x;
  runFrames(45);
  EXPECT_EQ(player->parentObject(), platform);
  EXPECT_GT(platform->position().x, 1.2f);
  EXPECT_NEAR(player->position().x - platform->position().x, offset, 0.05f) << "keeps his place on it";
  EXPECT_NEAR(player->position().y, kStandY, 0.05f);
  putPlayer(20, 1);  // steps off
  runFrames(2);
  EXPECT_EQ(player->parentObject(), actors);
}

TEST_F(Platforms, ABombDroppedOnAMovingPlatformRidesAlong) {
  host::SceneObject* holder = place("moving_platform");
  host::SceneObject* platform = holder->findChild("MovingPlatform");
  host::SceneObject* bomb = world->createObject("Bomb");
  bomb->setTag("Bomb");
  bomb->setLayer("Debris");
  bomb->setLocalPosition({0, 3.6f, 0});
  bomb->addComponent<host::Rigidbody>()->gravityScale = 3;
  bomb->addComponent<host::BoxCollider>()->size = {0.5f, 0.5f};
  runFrames(60);
  EXPECT_EQ(bomb->parentObject(), platform);
  EXPECT_NEAR(bomb->position().x - platform->position().x, 0, 0.05f);
  EXPECT_GT(platform->position().x, 1.5f);
}

}  // namespace
