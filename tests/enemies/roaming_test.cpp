// The roaming kinds on their real templates, in a small scene with real physics: the bat's
// hover between points, the ghosts' chase radius, the crawlers' patrol and pauses, the
// mimic's level slide; and on real levels, every spawned enemy alive and on its feet.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/enemy_bat.h"
#include "enemies/enemy_ghost.h"
#include "enemies/enemy_scene.h"
#include "enemies/enemy_snake.h"
#include "enemies/enemy_treasure_box.h"
#include "enemies/enemy_worm.h"
#include "enemies/horned_ghost.h"
#include "host/render/animator.h"
#include "support/real_level.h"

namespace {

class Roaming : public EnemyScene {
 protected:
  template <class T>
  T* kind(host::SceneObject* root) {
    T* t = root->getComponentInChildren<T>();
    EXPECT_NE(t, nullptr);
    return t;
  }
};

TEST_F(Roaming, BatWithOneCornerPointHangsThereAndPausesEachTime) {
  host::SceneObject* root = spawn("bat", {0, 4, 0});
  root->findChild("LeftDown")->setPosition({2, 5, 0});
  root->findChild("RightUp")->setPosition({2, 5, 0});
  auto* bat = kind<EnemyBat>(root);
  runFrames(1);
  EXPECT_EQ(bat->moveSpot->position().xy(), (host::Vec2{2, 5}));
  float travel = std::sqrt(4.0f + 1.0f) / bat->speed;
  runSeconds(travel + 0.1f);
  EXPECT_LT(host::sqrMagnitude((bat->object().position() - host::Vec3{2, 5, 0}).xy()), 1e-6f);
  // The countdown runs down from startWaitTime, refills, and runs down again.
  float least = bat->waitTime;
  bool refilled = false;
  for (int f = 0; f < int((2 * bat->startWaitTime + 0.2f) / kFrame); ++f) {
    float before = bat->waitTime;
    runFrames(1);
    refilled = refilled || bat->waitTime > before;
    least = std::min(least, bat->waitTime);
  }
  EXPECT_TRUE(refilled);
  EXPECT_LE(least, 0);
  EXPECT_EQ(bat->object().position().xy(), (host::Vec2{2, 5}));
}

struct ChaseCase {
  float playerDistance;  // units to the left of the ghost
  bool chases;
};

class GhostChase : public Roaming, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(GhostChase, ChasesOnlyStrictlyInsideTheSquaredRadius) {
  host::SceneObject* ghost = spawn("ghost", {10, 5, 0});
  kind<EnemyGhost>(ghost)->detectionRadius = 16;
  player->setPosition({10 - GetParam().playerDistance, 5, 0});
  runFrames(2);
  EXPECT_EQ(ghost->position().x < 10, GetParam().chases);
  EXPECT_EQ(ghost->position().y, 5);
  EXPECT_EQ(ghost->localScale().x, GetParam().chases ? -1 : 1);
}

INSTANTIATE_TEST_SUITE_P(Radius, GhostChase,
                         ::testing::Values(ChaseCase{3.9f, true}, ChaseCase{4.0f, false}, ChaseCase{6, false}));

TEST_F(Roaming, HornedGhostCarriesItsHolderAndFacesTheOtherWay) {
  host::SceneObject* root = spawn("horned_ghost", {10, 5, 0});
  auto* ghost = kind<HornedGhost>(root);
  player->setPosition({8, 3, 0});
  runSeconds(0.5f);
  EXPECT_LT(root->position().x, 10);
  EXPECT_LT(root->position().y, 5);
  EXPECT_EQ(ghost->object().localPosition(), (host::Vec3{0, 0, 0}));
  EXPECT_EQ(ghost->object().localScale().x, 1);
  player->setPosition({20, 3, 0});
  runFrames(2);  // out of range again: it stops where it is
  host::Vec3 held = root->position();
  runFrames(10);
  EXPECT_EQ(root->position(), held);
}

TEST_F(Roaming, SnakeWaitsAtMarkOneThenTurnsAndHeadsForMarkZero) {
  host::SceneObject* root = spawn("snake", {0, kSpawnHeight, 0});
  auto* snake = kind<EnemySnake>(root);
  host::SceneObject& self = snake->object();
  float markOne = root->findChild("Spot1")->position().x;
  runSeconds((markOne - self.position().x) / snake->speed + 0.1f);
  EXPECT_NEAR(self.position().x, markOne, 0.2f);
  EXPECT_TRUE(snake->movingRight);
  EXPECT_EQ(snake->i, 1);
  runSeconds(0.5f);
  EXPECT_FALSE(snake->movingRight);
  EXPECT_EQ(snake->i, 0);
  EXPECT_EQ(self.localEulerAngles(), (host::Vec3{0, -180, 0}));
  float x = self.position().x;
  runSeconds(0.3f);
  EXPECT_LT(self.position().x, x);
  EXPECT_NEAR(self.position().y, root->findChild("Spot0")->position().y, 0.05f);  // on the floor all along
}

TEST_F(Roaming, WormPausesItsTemplateWaitFirstAndHalfASecondLater) {
  host::SceneObject* root = spawn("worm", {0, kSpawnHeight, 0});
  auto* worm = kind<EnemyWorm>(root);
  const float firstWait = worm->waitTime, speed = worm->speed;
  ASSERT_EQ(firstWait, 2);
  float span = root->findChild("Spot1")->position().x - root->findChild("Spot0")->position().x;
  std::vector<float> turns;  // seconds at which the mark index switched
  int last = worm->i;
  for (int f = 1; f < int((span / speed * 2 + 4) / kFrame); ++f) {
    runFrames(1);
    if (worm->i != last) turns.push_back(f * kFrame);
    last = worm->i;
  }
  ASSERT_GE(turns.size(), 2u);
  // It counts a mark reached 0.2 short of it.
  EXPECT_NEAR(turns[0], (span / 2 - 0.2f) / speed + firstWait, 0.05f);
  EXPECT_NEAR(turns[1] - turns[0], (span - 0.2f) / speed + 0.5f, 0.05f);
}

TEST_F(Roaming, MimicBitesAndSlidesAtItsOwnHeightTowardAPlayerAbove) {
  host::SceneObject* box = spawn("treasure_box", {0, kSpawnHeight, 0});
  runSeconds(0.3f);  // settles on the floor
  float y = box->position().y;
  player->setPosition({-2.5f, 2.5f, 0});
  runFrames(2);  // the trigger is fired in one frame and taken by the animator in the next
  EXPECT_EQ(box->getComponent<host::Animator>()->stateName(), "Attack");
  runSeconds(0.5f);
  EXPECT_LT(box->position().x, -0.5f);
  EXPECT_NEAR(box->position().y, y, 0.02f);
  EXPECT_EQ(box->localScale().x, 1);
}

// On real levels every spawned enemy is a real one, lives through two seconds of play, and
// the crawlers and the mimic still stand on ground.
class RealEnemies : public RealLevel, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(RealEnemies, SpawnedEnemiesLiveAndWalkersStayOnTheirGround) {
  load(2, GetParam());
  std::vector<host::ObjectHandle> enemies;
  for (host::SceneObject* o : world->findAllWithTag("Enemy")) {
    EXPECT_NE(o->getComponent<Enemy>(), nullptr) << o->name();
    enemies.push_back(o->handle());
  }
  ASSERT_FALSE(enemies.empty());
  runFrames(120);
  int walkers = 0;
  for (const host::ObjectHandle& h : enemies) {
    ASSERT_TRUE(h);
    host::SceneObject* body = h->findChild("Body");
    if (!body) continue;
    ++walkers;
    EXPECT_TRUE(body->getComponent<host::BoxCollider>()->isTouchingLayers({"Foreground", "Platform", "OneWayPlatform"}))
        << h->name() << " at " << h->position().x << ", " << h->position().y;
  }
  EXPECT_GT(walkers, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RealEnemies, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
