// The skeleton on its real template, in a small scene with real physics: its patrol and
// pauses, the swings while the player is near (at once, then on the cooldown, which keeps
// its count while he is away), the hit area's window, and its hits as an enemy; and on real
// levels, spawned skeletons standing on their ground.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/enemy_scene.h"
#include "enemies/enemy_skeleton.h"
#include "enemies/skeleton_attack.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "hud/health_bar.h"
#include "support/held.h"
#include "support/real_level.h"

namespace {

class Skeleton : public EnemyScene {
 protected:
  Skeleton() {
    root = spawn("skeleton", {0, kSpawnHeight, 0});
    skeleton = root->getComponentInChildren<EnemySkeleton>();
    attack = root->getComponentInChildren<SkeletonAttack>();
    hitArea = root->getComponentInChildren<host::PolygonCollider>();
  }
  host::SceneObject& self() const { return skeleton->object(); }
  // Puts the player `dx` to the right of the skeleton, on the floor.
  void playerAt(float dx) { player->setPosition({self().position().x + dx, 0.85f, 0}); }
  // Runs the frames and gives the seconds (from now) at which the hit area opened.
  std::vector<float> openings(float seconds) {
    std::vector<float> out;
    bool was = hitArea->enabled();
    for (int f = 1; f <= int(seconds / kFrame + 0.5f); ++f) {
      runFrames(1);
      if (hitArea->enabled() && !was) out.push_back(f * kFrame);
      was = hitArea->enabled();
    }
    return out;
  }

  Held<host::SceneObject> root;
  Held<EnemySkeleton> skeleton;
  Held<SkeletonAttack> attack;
  Held<host::PolygonCollider> hitArea;
};

TEST_F(Skeleton, PatrolPausesItsWaitAtEachMarkAndTurns) {
  ASSERT_NE(skeleton, nullptr);
  const float speed = skeleton->speed, wait = skeleton->waitTimeInput;
  ASSERT_GT(wait, 0.5f) << "the template's pause tells its own wait from the crawlers' half second";
  std::vector<float> turns;
  int last = skeleton->i;
  bool hitAreaWhileWalking = false;
  for (int f = 1; f < int((6 / speed + 2 * wait + 1) / kFrame); ++f) {
    runFrames(1);
    hitAreaWhileWalking = hitAreaWhileWalking || hitArea->enabled();
    if (skeleton->i != last) {
      turns.push_back(f * kFrame);
      EXPECT_EQ(self().localEulerAngles(), (host::Vec3{0, skeleton->movingRight ? 0.0f : -180.0f, 0}));
    }
    last = skeleton->i;
  }
  ASSERT_GE(turns.size(), 2u);
  EXPECT_NEAR(turns[0], (1.5f - 0.2f) / speed + wait, 0.05f);
  EXPECT_NEAR(turns[1] - turns[0], (3 - 0.2f) / speed + wait, 0.05f);
  EXPECT_FALSE(hitAreaWhileWalking);
  EXPECT_NEAR(self().position().y, root->findChild("Spot0")->position().y, 0.05f);  // on the floor all along
}

TEST_F(Skeleton, SwingsAtOnceThenOnTheCooldownAndTheCooldownWaitsWhileThePlayerIsAway) {
  ASSERT_EQ(skeleton->attackCDTimeInput, 1.5f);
  const float open = attack->startTime;
  runFrames(5);
  playerAt(-1.2f);
  std::vector<float> near = openings(3.4f);
  ASSERT_EQ(near.size(), 3u);
  // Within a few frames: the countdown and the swing's routines each step by whole frames.
  EXPECT_NEAR(near[0], open, 0.05f);
  EXPECT_NEAR(near[1] - near[0], 1.5f, 0.07f);
  EXPECT_NEAR(near[2] - near[1], 1.5f, 0.07f);
  EXPECT_EQ(self().localEulerAngles(), (host::Vec3{0, -180, 0})) << "faces the player on its left";

  // 0.5 s after a swing he leaves, and comes back 3 s later: a swing at once, the next 1.0 s on.
  runSeconds(near[2] - open + 0.5f - 3.4f);
  playerAt(20);
  runSeconds(3);
  playerAt(1.2f);
  std::vector<float> back = openings(1.5f);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_NEAR(back[0], open, 0.05f);
  EXPECT_NEAR(back[1] - back[0], 1.0f, 0.07f);
  EXPECT_EQ(self().localEulerAngles(), (host::Vec3{0, 0, 0}));
}

TEST_F(Skeleton, HitAreaIsOpenOnlyForItsWindowAndHurtsOnce) {
  runFrames(5);
  playerAt(1.2f);  // in reach of the swing, clear of its body
  const int full = HealthBar::HealthCurrent;
  runSeconds(attack->startTime - 0.05f);
  EXPECT_FALSE(hitArea->enabled());
  EXPECT_EQ(HealthBar::HealthCurrent, full);
  runSeconds(0.1f);
  EXPECT_TRUE(hitArea->enabled());
  EXPECT_EQ(HealthBar::HealthCurrent, full - skeleton->damage);
  runSeconds(attack->time);
  EXPECT_FALSE(hitArea->enabled());
  runSeconds(0.5f);
  EXPECT_EQ(HealthBar::HealthCurrent, full - skeleton->damage);
  EXPECT_EQ(self().getComponent<host::Animator>()->stateName(), "Idle") << "stands between swings, not walking";
}

TEST_F(Skeleton, AttackingSkeletonIsHeldWhereItStoppedAndDiesAsAnEnemy) {
  runFrames(5);
  playerAt(1.2f);
  runFrames(2);
  const host::Vec3 held = self().position();
  self().getComponent<host::Rigidbody>()->velocity = {-8, 3};  // a knock-back
  runFrames(10);
  EXPECT_EQ(self().position(), held);

  const int before = skeleton->health;
  skeleton->TakeDamage(4);
  EXPECT_EQ(skeleton->health, before - 4);
  host::ObjectHandle h = self().handle();
  skeleton->TakeDamage(before);
  runFrames(2);
  EXPECT_FALSE(h);
}

// Skeletons the level builder spawns stand on their ground after two seconds of play.
class RealSkeletons : public RealLevel {};

TEST_F(RealSkeletons, SpawnedSkeletonsStandOnTheGround) {
  int seen = 0;
  for (uint64_t seed = 1; seed <= 12 && seen < 3; ++seed) {
    load(2, seed);
    std::vector<host::ObjectHandle> skeletons;
    for (EnemySkeleton* s : all<EnemySkeleton>()) skeletons.push_back(s->object().handle());
    runFrames(120);
    for (const host::ObjectHandle& h : skeletons) {
      ASSERT_TRUE(h) << "seed " << seed;
      ++seen;
      EXPECT_TRUE(h->findChild("Body")->getComponent<host::BoxCollider>()->isTouchingLayers(
          {"Foreground", "Platform", "OneWayPlatform"}))
          << "seed " << seed << " at " << h->position().x << ", " << h->position().y;
    }
  }
  EXPECT_GT(seen, 0) << "no level spawned a skeleton";
}

}  // namespace
