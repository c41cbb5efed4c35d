// What fixtures hold across frames: a use after the object or component went fails the test
// with a message instead of reading freed memory.
#include "support/held.h"

#include <gtest/gtest.h>

#include <functional>

#include "host/collider.h"
#include "support/game_fixture.h"

namespace {

class HeldTest : public GameFixture {
 protected:
  HeldTest() {
    finish();
    makeWorld();
  }
};

TEST_F(HeldTest, AUseAfterTheObjectWentThrowsNamingIt) {
  Held<host::SceneObject> player = world->createObject("Player");
  Held<host::BoxCollider> feet = player->addComponent<host::BoxCollider>();
  Held<host::SceneObject> nothing;
  EXPECT_EQ(player->name(), "Player");
  EXPECT_EQ(static_cast<host::SceneObject*>(nothing), nullptr);
  world->destroyImmediate(player->handle());
  world->frame(1.0 / 60);  // the memory goes at the end of the frame
  EXPECT_EQ(player.get(), nullptr);
  EXPECT_EQ(feet.get(), nullptr);
  struct Case {
    const char* what;
    std::function<void()> use;
    const char* message;
  };
  for (const Case& c : {Case{"object", [&] { (void)player->name(); }, "the fixture's Player is gone"},
                        Case{"component", [&] { (void)feet->size; }, "the fixture's BoxCollider of Player is gone"},
                        Case{"nothing", [&] { (void)nothing->name(); }, "the fixture holds nothing here"}}) {
    SCOPED_TRACE(c.what);
    try {
      c.use();
      ADD_FAILURE() << "no throw";
    } catch (const HeldObjectGone& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
