// The enemy core: what a hit shows and costs, death with exactly one drop, the half-life
// test, contact damage by the player's hit box only, and the timing of the red flash.
#include "enemies/enemy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemy_scene.h"
#include "host/render/animator.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_mesh.h"
#include "host/rigidbody.h"
#include "hud/blood_effect.h"
#include "hud/camera_shake.h"
#include "hud/floating_points.h"
#include "items/coin_obj.h"
#include "support/held.h"

namespace {

// It adds nothing to Enemy, so whatever these tests observe is the shared core and not the
// behaviour of one kind of enemy.
class PlainEnemy : public Enemy {
 public:
  GK_COMPONENT(PlainEnemy)
};

const host::Color kRed{1, 0, 0, 1};
const host::Color kTint{0.5f, 0.8f, 1, 1};

class EnemyCore : public EnemyScene {
 protected:
  EnemyCore() {
    host::SceneObject* o = world->createObject("Target");
    o->setTag("Enemy");
    o->setLayer("Enemy");
    o->setLocalPosition({0, 1, 0});
    o->addComponent<host::SpriteRenderer>()->setColor(kTint);
    enemy = o->addComponent<PlainEnemy>();
    enemy->bloodEffect = {&tmpl("effects/blood")};
    enemy->floatPoints = {&tmpl("effects/floating_points")};
    enemy->itemDrop = {{&tmpl("loot/coin")}};
    enemy->coinUpSpeed = 5;
    // This frame lets the enemy start, which fills in maxHP, the original colour and the shared
    // objects that the tests rely on.
    runFrames(1);
    target = o->handle();
  }

  std::vector<std::string> numbers() const {
    std::vector<std::string> out;
    for (FloatingPoints* f : all<FloatingPoints>())
      out.push_back(f->object().children().front()->getComponent<host::TextMesh>()->text);
    return out;
  }
  host::Color color() const { return enemy->object().getComponent<host::SpriteRenderer>()->colorValue(); }
  // Any of the four triggers counts, so the tests do not depend on which shake a hit picks. Ask in
  // the same frame as the hit, before the animator can use the trigger up.
  bool cameraShakeFired() const {
    auto* a = world->findWithTag("CameraShakeManager")->getComponent<host::Animator>();
    for (const char* t : {"Shake0", "Shake1", "Shake2", "Shake3"})
      if (a->triggerSet(t)) return true;
    return false;
  }

  Held<PlainEnemy> enemy;
  host::ObjectHandle target;
};

TEST_F(EnemyCore, StartRemembersHealthColourAndTheSharedObjects) {
  EXPECT_EQ(enemy->maxHP, 10);
  EXPECT_EQ(enemy->originalColor, kTint);
  EXPECT_TRUE(enemy->playerHealth);
  EXPECT_TRUE(enemy->camShake);
  EXPECT_TRUE(enemy->sr);
  EXPECT_TRUE(enemy->bloodEffectList.empty());
}

struct HitCase {
  std::vector<int> hits;  // all in one frame
  std::vector<std::string> shown;
  int healthAfter;
  bool dies;
};

class EnemyHits : public EnemyCore, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EnemyHits, EveryHitShowsItsFeedbackAndDeathLeavesOneDropNextFrame) {
  const HitCase& c = GetParam();
  // No frame runs between the hits, so a second hit can land on an enemy whose health is already
  // at or below 0.
  for (int h : c.hits) enemy->TakeDamage(h);
  EXPECT_EQ(numbers(), c.shown);
  EXPECT_EQ(enemy->bloodEffectList.size(), c.hits.size());
  // temp holds the effect of the latest hit, which is also the last one in the list.
  EXPECT_EQ(enemy->temp, enemy->bloodEffectList.back());
  EXPECT_EQ(all<BloodEffect>().size(), c.hits.size());
  EXPECT_EQ(color(), kRed);
  EXPECT_TRUE(cameraShakeFired());
  EXPECT_EQ(enemy->health, c.healthAfter);

  runFrames(1);
  std::vector<CoinObj*> coins = all<CoinObj>();
  // The target outlives the killing hit until the next frame, which is why health and colour are
  // read above and the removal and the coin only here.
  EXPECT_EQ(bool(target), !c.dies);
  ASSERT_EQ(coins.size(), c.dies ? 1u : 0u);
  if (c.dies) {
    EXPECT_EQ(coins[0]->object().position().xy(), (host::Vec2{0, 1}));
    host::Vec2 v = coins[0]->object().getComponent<host::Rigidbody>()->velocity;
    // The coin leaves straight up with the coinUpSpeed of 5 set in the fixture.
    EXPECT_EQ(v, (host::Vec2{0, 5}));
  }
}

// Health starts at 10 and is not clamped: 25 leaves -15, and -3 raises it to 13, above the start.
// In the 6 and 6 case the second hit still shows its number, taking 4 to -2, yet only one coin
// drops.
INSTANTIATE_TEST_SUITE_P(Table, EnemyHits,
                         ::testing::Values(HitCase{{0}, {"0"}, 10, false}, HitCase{{25}, {"25"}, -15, true},
                                           HitCase{{6, 6}, {"6", "6"}, -2, true},
                                           HitCase{{-3}, {"-3"}, 13, false}));

TEST_F(EnemyCore, HalfLifeIsStrictlyBelowHalfOfTheStartingHealth) {
  // maxHP is 10, so 5 is exactly half and does not count, while 4 does. Health is set directly, so
  // no hit or frame comes between the steps.
  for (auto [hp, half] : std::vector<std::pair<int, bool>>{{10, false}, {5, false}, {4, true}, {-1, true}}) {
    enemy->health = hp;
    EXPECT_EQ(enemy->isHalfLife(), half) << hp;
  }
}

TEST_F(EnemyCore, OnlyThePlayersHitBoxTakesContactDamage) {
  // The contacts are handed over by direct calls without physics, so each shape is tried alone.
  // Capsule and feet leave 20, and only the circle costs 2.
  host::Component& asComponent = *enemy;
  asComponent.onTriggerBegin(*player->getComponent<host::CapsuleCollider>());
  asComponent.onTriggerBegin(*player->getComponent<host::BoxCollider>());
  EXPECT_EQ(HealthBar::HealthCurrent, 20);
  asComponent.onTriggerBegin(*player->getComponent<host::CircleCollider>());
  EXPECT_EQ(HealthBar::HealthCurrent, 18);
}

TEST_F(EnemyCore, TouchingTheHitBoxThroughPhysicsHurtsOnceAContactBegins) {
  auto* box = enemy->object().addComponent<host::BoxCollider>();
  box->isTrigger = true;
  player->setPosition({0, 1, 0});  // his capsule, feet and hit box all overlap the enemy
  // Three frames give time for repeated damage, so 18 shows that a lasting overlap costs 2 once
  // and not 2 per frame.
  runFrames(3);
  EXPECT_EQ(HealthBar::HealthCurrent, 18);  // one contact, and his hit box is now off
}

// The second hit comes at 0.1 s, so its own flash would last until 0.3 s, but the first hit's
// restore at 0.2 s already ends the red. The last wait reaches 19 frames, about 0.317 s, to show
// that the second restore leaves the tint as it is.
TEST_F(EnemyCore, ASecondHitInsideTheFlashIsCutShortByTheFirstRestore) {
  enemy->TakeDamage(1);  // flashTime 0.2 s
  runFrames(6);          // 0.1 s
  enemy->TakeDamage(1);
  runFrames(5);  // 0.183 s after the first hit
  EXPECT_EQ(color(), kRed);
  runFrames(2);  // 0.217 s: the first hit's restore has run
  EXPECT_EQ(color(), kTint);
  runFrames(6);  // past the second restore as well
  EXPECT_EQ(color(), kTint);
}

}  // namespace
