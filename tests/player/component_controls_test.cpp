// A component's own controls: they hear the player only while the component is live, a held
// action is cancelled when it stops, and they go with it.
#include "player/component_controls.h"

#include <gtest/gtest.h>

#include "host/headless/headless_runner.h"
#include "host/scene_object.h"
#include "support/game_fixture.h"

namespace {

class ShieldHolder : public host::Component {
 public:
  GK_COMPONENT(ShieldHolder)
  int raised = 0, lowered = 0;
  ComponentControls controls;

  void onCreate() override {
    controls.bind(*this)
        .onStarted(&GamePlayActions::UseShield, [this] { ++raised; })
        .onCancelled(&GamePlayActions::UseShield, [this](const host::InputCallbackContext& c) {
          EXPECT_EQ(c.readValue<float>(), 0);
          ++lowered;
        });
  }
};

class ComponentControlsTest : public GameFixture {
 protected:
  ComponentControlsTest() {
    finish();
    makeWorld();
  }
  void frame() { world->frame(host::HeadlessRunner::kFrameTime); }
  void tap(const char* key) {
    world->input().press(key);
    frame();
    world->input().release(key);
    frame();
  }
};

TEST_F(ComponentControlsTest, HearOnlyWhileTheComponentIsLive) {
  host::SceneObject* o = world->createObject("Holder");
  auto* h = o->addComponent<ShieldHolder>();
  world->input().press("<Keyboard>/l");
  frame();
  EXPECT_EQ(h->raised, 1);
  h->setEnabled(false);  // the shield held when the component stops is lowered
  EXPECT_EQ(h->lowered, 1);
  world->input().release("<Keyboard>/l");
  tap("<Keyboard>/l");
  h->setEnabled(true);
  o->setActive(false);
  tap("<Keyboard>/l");
  EXPECT_EQ(h->raised, 1);
  EXPECT_EQ(h->lowered, 1);
  o->setActive(true);
  tap("<Keyboard>/l");
  EXPECT_EQ(h->raised, 2);
  EXPECT_EQ(h->lowered, 2);
}

TEST_F(ComponentControlsTest, GoWithTheirComponent) {
  const size_t before = host::InputActions::liveCount();
  host::SceneObject* o = world->createObject("Holder");
  o->addComponent<ShieldHolder>();
  EXPECT_EQ(host::InputActions::liveCount(), before + 1);
  world->input().press("<Keyboard>/l");
  world->destroyImmediate(o->handle());
  frame();  // the component's memory goes at the end of this frame; nothing calls into it
  frame();
  EXPECT_EQ(host::InputActions::liveCount(), before);
}

}  // namespace
