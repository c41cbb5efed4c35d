// Ground enemies do not end up on spikes: every ground spawn point stands on footing that
// holds an enemy, so after half a minute of play no walker rests on a spike tile.
#include <gtest/gtest.h>

#include "host/collider.h"
#include "support/real_level.h"

namespace {

class SpawnFooting : public RealLevel, public ::testing::WithParamInterface<int> {};

TEST_P(SpawnFooting, NoWalkerRestsOnSpikesAfterHalfAMinute) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    load(GetParam(), seed);
    runFrames(30 * 60);
    for (host::SceneObject* o : world->findAllWithTag("Enemy")) {
      host::SceneObject* body = o->findChild("Body");
      if (!body) continue;  // fliers and turrets
      EXPECT_FALSE(body->getComponent<host::BoxCollider>()->isTouchingLayers({"Trap"}))
          << o->name() << " at " << o->position().x << ", " << o->position().y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, SpawnFooting, ::testing::Range(2, 10));

}  // namespace
