// The turret and its shots, from their templates, on the enemy test scene: the turret stands
// on the floor at x 0; the player's object carries no body, so the tests place him.
#include "enemies/enemy_turret.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/shield_block.h"
#include "enemies/bullet.h"
#include "enemies/enemy_scene.h"
#include "enemies/red_ball.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "run/game_controller.h"

namespace {

// Exercises the turret's aim and firing rhythm, then the flight and hits of single shots made
// without a turret. The fixture overwrites the template's tuning so each test works from its own
// numbers, and a shot counts as new only while it still stands at its start point. Tests that
// count shots must therefore look after every single frame. Outcomes are read from animator flags,
// the static health and object handles, which turn false once a shot is gone.
constexpr host::Vec3 kTurretAt{0, 0.45f, 0};

class Turret : public EnemyScene {
 protected:
  // Overwrites the spawned turret's fields before any frame has run, so its first shot already
  // follows them. The radius is compared with a squared distance: 36 means 6 units.
  EnemyTurret* placeTurret(float detectionRadius, float yOffset, float coolDownTime) {
    auto* t = spawn("turret", kTurretAt)->getComponent<EnemyTurret>();
    t->detectionRadius = detectionRadius;
    t->yOffset = yOffset;
    t->coolDownTime = coolDownTime;
    return t;
  }
  void putPlayer(float dx, float dy) { player->setPosition(kTurretAt + host::Vec3{dx, dy, 0}); }
  // Shots made in the frame just run: they still stand where they were created.
  std::vector<Bullet*> newShots() const {
    // At 6 units/s a shot is 0.1 units from its start one frame later, so a call after several
    // frames misses those made in the earlier ones.
    std::vector<Bullet*> out;
    for (Bullet* b : all<Bullet>())
      if (host::sqrMagnitude(b->object().position() - b->startPos) == 0) out.push_back(b);
    return out;
  }
  host::SceneObject* shoot(const std::string& shot, host::Vec3 at) { return world->instantiate(tmpl("enemies/" + shot), at); }
  double now() const { return world->time().gameTime; }
};

// In rows that do not fire, left has no effect: both look flags are then expected to be off.
struct BandCase {
  const char* name;
  float dx, dy;   // player relative to the turret, units
  bool fired;
  bool left;      // the side looked at and fired from
};

class TurretBand : public Turret, public ::testing::WithParamInterface<BandCase> {};

// Two of the refused rows are near enough and fail on height alone: 5 across and 1 up is 25 + 1 =
// 26, under 36. The band is strict, as 0.9 fires and exactly 1 does not.
TEST_P(TurretBand, FiresOnlyAtAPlayerNearAndInsideItsBand) {
  const BandCase& c = GetParam();
  EnemyTurret* turret = placeTurret(36, 1, 1);
  putPlayer(c.dx, c.dy);
  runFrames(1);
  std::vector<Bullet*> shots = newShots();
  auto* anim = turret->object().getComponent<host::Animator>();
  ASSERT_EQ(shots.size(), c.fired ? 1u : 0u);
  EXPECT_EQ(anim->getBool("LookLeft"), c.fired && c.left);
  EXPECT_EQ(anim->getBool("LookRight"), c.fired && !c.left);
  // With no shot made, shots[0] below would read past the end.
  if (!c.fired) return;
  host::Vec3 from = shots[0]->startPos;
  EXPECT_EQ(from.x < 0, c.left) << "starts at the matching side";
  float vx = shots[0]->object().getComponent<host::Rigidbody>()->velocity.x;
  EXPECT_EQ(vx < 0, c.left) << "flies toward the player";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurretBand,
    ::testing::Values(BandCase{"LeftSameHeight", -5, 0, true, true}, BandCase{"RightSlightlyAbove", 5, 0.9f, true, false},
                      BandCase{"TooFar", -7, 0, false, true}, BandCase{"OneUnitAbove", -5, 1, false, true},
                      BandCase{"OneUnitBelow", 4, -1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Turret, FiresAtOnceThenEveryCoolDown) {
  placeTurret(36, 1, 1.0f);
  putPlayer(-4, 0);
  std::vector<double> fired;
  // 200 frames are about 3.33 s, enough for shots near 0, 1, 2 and 3 s but not for a fifth.
  for (int f = 0; f < 200; ++f) {  // 3.3 s
    runFrames(1);
    if (!newShots().empty()) fired.push_back(now());
  }
  ASSERT_EQ(fired.size(), 4u);
  EXPECT_LE(fired[0], 2 * kFrame);
  for (size_t k = 1; k < fired.size(); ++k) {
    EXPECT_GE(fired[k] - fired[k - 1], 1.0 - 1e-6);
    // The cooldown can only end on a frame, so a gap may run up to one frame over the second; the
    // 1e-6 allows for rounding.
    EXPECT_LE(fired[k] - fired[k - 1], 1.0 + kFrame + 1e-6);
  }
}

TEST_F(Turret, LooksBackToIdleWhenThePlayerLeaves) {
  EnemyTurret* turret = placeTurret(36, 1, 1);
  auto* anim = turret->object().getComponent<host::Animator>();
  putPlayer(-5, 0);
  runFrames(1);
  putPlayer(5, 0);  // crosses over while in range: both are on
  runFrames(1);
  EXPECT_TRUE(anim->getBool("LookLeft"));
  EXPECT_TRUE(anim->getBool("LookRight"));
  // Only the height puts him out here: 5 across and 3 up is 25 + 9 = 34, still inside the 36.
  putPlayer(5, 3);
  runFrames(1);
  EXPECT_FALSE(anim->getBool("LookLeft"));
  EXPECT_FALSE(anim->getBool("LookRight"));
}

TEST_F(Turret, ShotVanishesPastItsRange) {
  host::SceneObject* shot = shoot("turret_shot_right", {0, 5, 0});  // flies 6 units/s, range 100 = 10 units
  host::ObjectHandle h = shot->handle();
  // 1.6 s at 6 units/s is 9.6 units, squared 92, so still in range; the 0.15 s more makes 10.5
  // units, squared 110, past the 100.
  runSeconds(1.6f);
  // Must come before the raw pointer is used, which would dangle if the shot had already gone.
  ASSERT_TRUE(h.get());
  EXPECT_NEAR(shot->position().x, 9.6f, 0.15f);
  runSeconds(0.15f);
  EXPECT_FALSE(h.get());
}

TEST_F(Turret, ShotHurtsThePlayerOnceAndVanishes) {
  host::Vec3 p = player->position();
  host::ObjectHandle h = shoot("turret_shot_left", p + host::Vec3{2, 0, 0})->handle();
  // The shot covers the 2 units in about a third of a second; the rest of the second would show a
  // repeated hit. Health starts at 20, so 18 is a single hit of 2.
  runSeconds(1);
  EXPECT_EQ(HealthBar::HealthCurrent, 18);
  EXPECT_FALSE(h.get());
}

TEST_F(Turret, RaisedShieldDestroysShots) {
  host::Vec3 p = player->position();
  host::SceneObject* shield = world->instantiate(tmpl("shields/shield_0"), p + host::Vec3{-1, 0, 0});
  runFrames(1);
  shield->getComponent<ShieldBlock>()->UseShield();
  // Starts beyond the shield, which stands one unit to the player's left, so the shot meets it
  // first. Unblocked, it would reach him within half a second.
  host::ObjectHandle h = shoot("turret_shot_right", p + host::Vec3{-3, 0, 0})->handle();
  runSeconds(1);
  EXPECT_FALSE(h.get());
  EXPECT_EQ(HealthBar::HealthCurrent, 20);
}

struct BallCase {
  const char* name;
  bool playerMoves;   // steps away right after the ball is made
  int healthAfter;
};

class RedBallFlight : public Turret, public ::testing::WithParamInterface<BallCase> {};

TEST_P(RedBallFlight, FliesToWhereThePlayerWasAndKeepsFlyingAfterAHit) {
  const BallCase& c = GetParam();
  GameController::playerTransform = player->handle();
  GameController::playerHealth = player->getComponent<PlayerHealth>()->ref();
  // Up in the air, so that the ball's way on past him stays clear of the floor, where a
  // red ball ends.
  player->setPosition(player->position() + host::Vec3{0, 4, 0});
  // Kept as a value, since the player may move away before the ball arrives.
  host::Vec3 target = player->position();
  // 4 across and 3 down is a 3-4-5 triangle, so the ball arrives after one second.
  host::SceneObject* ball = shoot("red_ball", target + host::Vec3{-4, 3, 0});  // 5 units away at 5 units/s
  host::ObjectHandle h = ball->handle();
  // He moves before any frame runs, so the ball must have fixed its aim when it was made; one that
  // steered after him would miss the old spot checked below.
  if (c.playerMoves) player->setPosition(target + host::Vec3{0, 6, 0});
  runSeconds(1);
  EXPECT_NEAR(ball->position().x, target.x, 0.15f);
  EXPECT_NEAR(ball->position().y, target.y, 0.15f);
  runSeconds(0.5f);
  EXPECT_TRUE(h.get()) << "a hit does not remove it";
  // After 1.5 s the ball has gone 7.5 units, of which 6 across, so it should be about 2 units past
  // the target.
  EXPECT_GT(ball->position().x, target.x + 1);
  EXPECT_EQ(HealthBar::HealthCurrent, c.healthAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, RedBallFlight,
                         ::testing::Values(BallCase{"PlayerStays", false, 17}, BallCase{"PlayerMovesAway", true, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
