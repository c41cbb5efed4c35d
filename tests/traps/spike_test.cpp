// Spike tiles on a real level: a step onto them hurts once; standing on them hurts again
// only when the hit box comes back after its rest; the body and feet alone never hurt.
#include <gtest/gtest.h>

#include "host/collider.h"
#include "hud/health_bar.h"
#include "support/held.h"
#include "traps/spike.h"
#include "support/real_level.h"

namespace {

class Spikes : public RealLevel {
 protected:
  // The first spike area of the level, once the physics has built the rooms' shapes.
  Spike* firstSpike() {
    runFrames(2);
    auto spikes = all<Spike>();
    return spikes.empty() ? nullptr : spikes.front();
  }
  // Stands the player on the floor in the middle of the spike area.
  void standOn(const Spike& s) {
    const host::BoxCollider* box = s.object().getComponent<host::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const host::Vec3 at = s.object().position();
    player->setPosition({at.x, at.y - box->size.y * 0.5f + 0.8f + 0.01f, 0});
  }
};

TEST_F(Spikes, HurtOnceAStepAndAgainOnlyAfterTheRest) {
  Held<Spike> spike;
  for (uint64_t seed = 1; seed < 30 && !spike; ++seed) {
    load(2, seed);
    spike = firstSpike();
  }
  ASSERT_NE(spike, nullptr) << "no level with spikes";
  EXPECT_EQ(spike->damage, 3);
  const int before = HealthBar::HealthCurrent;
  // Body and feet alone do nothing: the hit box is off while he stands there.
  auto* hitBox = player->getComponent<host::CircleCollider>();
  hitBox->setEnabled(false);
  standOn(*spike);
  runFrames(60);
  EXPECT_EQ(HealthBar::HealthCurrent, before);

  hitBox->setEnabled(true);  // a contact begins: one hit
  runFrames(2);
  EXPECT_EQ(HealthBar::HealthCurrent, before - 3);
  runFrames(60);  // 1 s on them: the hit box is resting, no second hit
  EXPECT_EQ(HealthBar::HealthCurrent, before - 3);
  runFrames(40);  // past the 1.5 s rest, still on them: the hit box comes back inside
  EXPECT_EQ(HealthBar::HealthCurrent, before - 6);
}

}  // namespace
