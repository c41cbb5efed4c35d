// The free mover: its body follows the Move action at constant speed on both axes.
#include "player/player.h"

#include <gtest/gtest.h>

#include "host/input_actions.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "support/game_fixture.h"

namespace {

// Plays a small scene in a full world to check that Player turns the Move action into a body's
// velocity. Ghost carries its own Rigidbody, while Puppet has none and drives Body through its
// rb2d reference. The constructor registers the scene before it makes the world and loads it, then
// runs one frame. The tests write input, run a few frames and read the velocity back.
class FreeMover : public GameFixture {
 protected:
  FreeMover() {
    addScene("scenes/01_test.json", R"({"buildIndex": 1, "name": "Test", "objects": [
      {"name": "Ghost", "components": [{"type": "Rigidbody", "gravityScale": 0}, {"type": "Player", "speed": 3}]},
      {"name": "Puppet", "components": [{"type": "Player", "speed": 2, "rb2d": "Body"}]},
      {"name": "Body", "components": [{"type": "Rigidbody"}]}
    ]})");
    finish();
    makeWorld();
    world->loadSceneNow(1);
    world->frame(host::HeadlessRunner::kFrameTime);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      world->frame(host::HeadlessRunner::kFrameTime);
    }
  }
  host::Vec2 velocityOf(const char* name) {
    return world->findByName(name)->getComponent<host::Rigidbody>()->velocity;
  }
};

TEST_F(FreeMover, MovesAtSpeedInTheMoveDirectionAndStopsOnRelease) {
  world->input().press("<Keyboard>/w");
  world->input().press("<Keyboard>/d");
  frames(3);
  host::Vec2 v = velocityOf("Ghost");
  // Two keys give a direction of length 1, so the speed of 3 is shared out as 3 * 0.7071 = 2.12 on
  // each axis, not 3 on both.
  EXPECT_NEAR(v.x, 3 * 0.70710678f, 1e-5);
  EXPECT_NEAR(v.y, 3 * 0.70710678f, 1e-5);
  v = velocityOf("Body");  // moved through its rb2d reference
  EXPECT_NEAR(v.x, 2 * 0.70710678f, 1e-5);
  world->input().release("<Keyboard>/w");
  world->input().release("<Keyboard>/d");
  frames(3);
  EXPECT_EQ(velocityOf("Ghost"), (host::Vec2{0, 0}));
  EXPECT_EQ(world->findByName("Ghost")->getComponent<Player>()->move, (host::Vec2{0, 0}));
}

TEST_F(FreeMover, AnInactiveMoverHearsNothing) {
  host::SceneObject* ghost = world->findByName("Ghost");
  ghost->setActive(false);
  // Pushed while Ghost is inactive and not written again, so the velocity of 3 at the end can come
  // only from the held value.
  world->input().setValue("<Gamepad>/leftStick/x", 1);
  frames(3);
  EXPECT_EQ(ghost->getComponent<Player>()->move, (host::Vec2{0, 0}));
  ghost->setActive(true);  // a stick still held is picked up
  frames(3);
  EXPECT_EQ(velocityOf("Ghost"), (host::Vec2{3, 0}));
}

}  // namespace
