// The hazards on their real templates, in a small scene with real physics: venom and saws
// hurt once a contact of the player's hit box, never his body or feet; a hidden spike strikes
// half a second after a step, hurting only a player still on it, once a step.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "enemies/enemy_scene.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "hud/health_bar.h"
#include "items/random_item_gen.h"
#include "support/held.h"
#include "traps/chainsaw.h"
#include "traps/hide_spike.h"
#include "traps/hide_spike_box.h"
#include "traps/venom_pool.h"
#include "traps/wooden_barrel.h"

namespace {

class Hazards : public EnemyScene {
 protected:
  static constexpr float kStand = 0.85f;  // the player's height on the floor
  static constexpr float kRest = 1.5f;    // s his hit box stays off after a hit

  Hazards() {
    auto* body = player->addComponent<host::Rigidbody>();  // a body, so he meets the static hazards
    body->gravityScale = 0;
  }
  host::SceneObject* place(const std::string& trap, float x) { return world->instantiate(tmpl("traps/" + trap), {x, 0, 0}); }
  void moveTo(float x) { player->setPosition({x, kStand, 0}); }
  host::CircleCollider* hitBox() { return player->getComponent<host::CircleCollider>(); }
  int health() const { return HealthBar::HealthCurrent; }
};

struct TouchCase {
  std::string trap;
  int (*damage)(host::SceneObject*);
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.trap; }

class TouchHazard : public Hazards, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchHazard, HurtsOnceAContactOfTheHitBoxOnly) {
  host::SceneObject* trap = place(GetParam().trap, 0);
  const int damage = GetParam().damage(trap);
  ASSERT_GT(damage, 0);
  const int full = health();
  hitBox()->setEnabled(false);
  moveTo(0);  // body and feet inside: nothing
  runFrames(30);
  EXPECT_EQ(health(), full);

  hitBox()->setEnabled(true);
  runFrames(2);
  EXPECT_EQ(health(), full - damage);
  moveTo(0.3f);  // wading on inside does not hurt again
  runSeconds(kRest + 0.2f);
  EXPECT_EQ(health(), full - 2 * damage) << "the hit box came back on inside: a new contact";

  moveTo(6);  // away, rested, and back: one more
  runSeconds(kRest + 0.2f);
  moveTo(0);
  runFrames(2);
  EXPECT_EQ(health(), full - 3 * damage);
  runFrames(20);
  EXPECT_EQ(health(), full - 3 * damage);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TouchHazard,
    ::testing::Values(TouchCase{"venom_pool", [](host::SceneObject* o) { return o->getComponentInChildren<VenomPool>()->damage; }},
                      TouchCase{"chainsaw", [](host::SceneObject* o) { return o->getComponentInChildren<Chainsaw>()->damage; }}),
    [](const auto& info) { return info.param.trap; });

class HiddenSpike : public Hazards {
 protected:
  HiddenSpike() {
    spike = place("hide_spike", 0);
    runFrames(1);
  }
  size_t strikes() { return all<HideSpikeBox>().size(); }
  Held<host::SceneObject> spike;
};

TEST_F(HiddenSpike, StayingOnItIsHurtHalfASecondLater) {
  const int full = health();
  moveTo(0);
  runSeconds(0.4f);
  EXPECT_EQ(health(), full);
  EXPECT_EQ(strikes(), 0u);
  runSeconds(0.2f);
  ASSERT_EQ(strikes(), 1u);
  EXPECT_EQ(health(), full - all<HideSpikeBox>().front()->damage);
  EXPECT_EQ(spike->getComponent<host::Animator>()->stateName(), "Attack");
}

TEST_F(HiddenSpike, LeavingWithinHalfASecondIsNotHurtAndTheStrikeGoesAway) {
  const int full = health();
  moveTo(0);
  runSeconds(0.3f);
  moveTo(4);
  runSeconds(0.3f);
  ASSERT_EQ(strikes(), 1u) << "the spikes come up behind him";
  EXPECT_EQ(health(), full);
  const float life = all<HideSpikeBox>().front()->destroyTime;
  runSeconds(life - 0.15f);
  EXPECT_EQ(strikes(), 1u);
  runSeconds(0.2f);
  EXPECT_EQ(strikes(), 0u);
}

TEST_F(HiddenSpike, TwoStepsWithinHalfASecondStrikeTwice) {
  moveTo(0);
  runSeconds(0.1f);
  moveTo(4);
  runSeconds(0.1f);
  moveTo(0);
  runSeconds(0.1f);
  moveTo(4);
  runSeconds(0.5f);  // both strikes made, the first one still standing
  EXPECT_EQ(strikes(), 2u);
}

// A barrel at x 0 on the floor, its reward list known by the names of the rewards' roots.
class Barrel : public Hazards {
 protected:
  Barrel() {
    barrel = place("wooden_barrel", 0);
    handle = barrel->handle();
    for (const host::TemplateRef& t : barrel->getComponent<RandomItemGen>()->RandomItems) rewardNames.insert(t.def->root.name);
    runFrames(1);
  }
  int rewards() const {
    int n = 0;
    for (host::SceneObject* o : world->allObjects()) n += rewardNames.count(o->name()) > 0;
    return n;
  }
  bool explodes() const { return barrel->getComponent<host::Animator>()->stateName() == "Explode"; }
  bool solid() const { return barrel->getComponent<host::BoxCollider>()->enabled(); }
  bool shook() const {
    auto* a = world->findWithTag("CameraShakeManager")->getComponent<host::Animator>();
    return a->triggerSet("Shake1") || a->stateName() == "Shake1";
  }

  Held<host::SceneObject> barrel;
  host::ObjectHandle handle;
  std::set<std::string> rewardNames;
};

TEST_F(Barrel, AWeaponBreaksItWithExactlyOneRewardAndItIsGoneAfterDestroyTime) {
  ASSERT_TRUE(rewardNames.count("MysteryItem")) << "the mystery item can be found in barrels";
  host::SceneObject* sword = world->createObject("Sword");  // a hit box in the player's hand, on his body
  sword->setTag("Weapon");
  sword->setParent(player->handle(), false);
  sword->setLocalPosition({0.9f, -0.4f, 0});
  sword->addComponent<host::BoxCollider>()->isTrigger = true;
  runFrames(2);
  EXPECT_TRUE(solid()) << "far away";
  moveTo(-1.2f);
  runFrames(2);
  ASSERT_FALSE(solid()) << "its box is off";
  EXPECT_TRUE(explodes());
  EXPECT_EQ(rewards(), 1);
  moveTo(-4);  // and a second swing at the broken barrel
  runFrames(2);
  moveTo(-1.2f);
  runSeconds(0.3f);
  EXPECT_EQ(rewards(), 1);
  const float life = barrel->getComponent<WoodenBarrel>()->destroyTime;
  EXPECT_TRUE(handle);
  runSeconds(life);
  EXPECT_FALSE(handle);
  EXPECT_EQ(rewards(), 1);
}

TEST_F(Barrel, AnArrowOnlyPlaysItsBreakAndShakesTheCameraAndLeavesItStanding) {
  world->instantiate(tmpl("projectiles/arrow01"), {-3, 0.45f, 0});  // flying right through it
  bool exploded = false, shaken = false;
  for (int i = 0; i < 60; ++i) {
    runFrames(1);
    exploded = exploded || explodes();
    shaken = shaken || shook();
  }
  EXPECT_TRUE(exploded);
  EXPECT_TRUE(shaken);
  runSeconds(1);
  EXPECT_TRUE(handle);
  EXPECT_TRUE(solid());
  EXPECT_EQ(rewards(), 0);
}

}  // namespace
