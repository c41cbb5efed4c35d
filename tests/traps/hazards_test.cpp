// The hazards on their real templates, in a small scene with real physics: venom and saws
// hurt once a contact of the player's hit box, never his body or feet; a hidden spike strikes
// half a second after a step, hurting only a player still on it, once a step.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "enemies/enemy_scene.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "hud/health_bar.h"
#include "traps/chainsaw.h"
#include "traps/hide_spike.h"
#include "traps/hide_spike_box.h"
#include "traps/venom_pool.h"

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
  host::SceneObject* spike = nullptr;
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

}  // namespace
