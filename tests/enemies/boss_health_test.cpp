// Boss health: numbers and a flash at every hit, removal at the hit that brings it to 0,
// and a boss that starts at 0 or less ignores every hit and is never removed.
#include "enemies/boss_health.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemy_scene.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_mesh.h"
#include "hud/floating_points.h"

namespace {

const host::Color kTint{0.9f, 0.9f, 0.6f, 1};

class BossHealthTest : public EnemyScene {
 protected:
  // Health and flash are set before the one frame that is run, so the boss starts with these
  // values. The handle kept in `boss` lets a test see the removal after the returned pointer has
  // gone stale.
  BossHealth* makeBoss(int health) {
    host::SceneObject* o = world->createObject("Boss");
    o->setTag("Boss");
    o->addComponent<host::SpriteRenderer>()->setColor(kTint);
    BossHealth* b = o->addComponent<BossHealth>();
    b->health = health;
    b->flashTime = 0.1f;
    b->flashColor = {1, 1, 1, 1};
    b->floatPoint = {&tmpl("effects/floating_points")};
    boss = o->handle();
    runFrames(1);
    return b;
  }
  std::vector<std::string> numbers() const {
    std::vector<std::string> out;
    for (FloatingPoints* f : all<FloatingPoints>())
      out.push_back(f->object().children().front()->getComponent<host::TextMesh>()->text);
    return out;
  }
  host::Color color(BossHealth* b) const { return b->object().getComponent<host::SpriteRenderer>()->colorValue(); }
  host::ObjectHandle boss;
};

TEST_F(BossHealthTest, ThreeHitsOfFourShowThreeNumbersAndTheThirdRemovesIt) {
  BossHealth* b = makeBoss(10);
  b->TakeDamage(4);
  EXPECT_EQ(color(b), (host::Color{1, 1, 1, 1}));
  // Seven frames are about 0.117 s, just over the 0.1 s flash.
  runFrames(7);  // past the flash
  EXPECT_EQ(color(b), kTint);
  b->TakeDamage(4);
  b->TakeDamage(4);
  // 10 - 4 - 4 leaves 2, and the third hit of 4 stops at 0 instead of -2. This is read before the
  // next frame, since b no longer points at a live component once the boss is removed.
  EXPECT_EQ(b->health, 0);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"4", "4", "4"}));
  runFrames(1);
  EXPECT_FALSE(boss);
}

TEST_F(BossHealthTest, AHitOfZeroShowsZeroAndFlashesButCostsNothing) {
  BossHealth* b = makeBoss(10);
  b->TakeDamage(0);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"0"}));
  EXPECT_EQ(color(b), (host::Color{1, 1, 1, 1}));
  EXPECT_EQ(b->health, 10);
}

TEST_F(BossHealthTest, StartingAtZeroOrLessItIgnoresEveryHitAndStays) {
  // The boss of the first pass still stands during the second, so numbers(), which looks through
  // the whole world, then covers both, while `boss` follows the newer one.
  for (int start : {0, -3}) {
    BossHealth* b = makeBoss(start);
    EXPECT_TRUE(b->stopUpate);
    b->TakeDamage(5);
    runFrames(2);
    EXPECT_TRUE(boss) << start;
    EXPECT_EQ(b->health, start);
    EXPECT_TRUE(numbers().empty());
    EXPECT_EQ(color(b), kTint);
  }
}

}  // namespace
