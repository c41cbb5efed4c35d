// The title screen: Jump, a tap, Enter or Start gives the run record fresh values and loads the
// first level; Alt+Enter (full screen) and a disabled screen do not; the hint blinks.
#include "menus/title_screen.h"

#include <gtest/gtest.h>

#include "host/render/text_mesh.h"
#include "support/game_fixture.h"

namespace {

// A small menu scene with a run record, a hint and a title screen is run for two frames, then
// controls are pressed and the scene index shows whether a run began. Scene 2 is the target and
// has its own GlobalControl, so a record can be read on either side of the load. The last test
// works without the fixture, on the real content, and therefore clears the class-wide state
// itself.
class TitleScreenTest : public GameFixture {
 protected:
  TitleScreenTest() {
    addScene("scenes/00.json", R"({"buildIndex": 0, "name": "Menu", "objects": [
      {"name": "GlobalControl", "components": [{"type": "GlobalControl"}]},
      {"name": "Hint", "components": [{"type": "TextMesh", "text": "Press Space"}]},
      {"name": "Title", "components": [{"type": "TitleScreen", "hint": "Hint", "blinkPeriod": 1}]}]})");
    addScene("scenes/02.json", R"({"buildIndex": 2, "name": "Level1", "objects": [
      {"name": "GlobalControl", "components": [{"type": "GlobalControl"}]}]})");
    finish();
    makeWorld().loadSceneNow(0);
    runFrames(2);
  }
};

TEST_F(TitleScreenTest, StartsARunOnJumpEnterOrStart) {
  struct Case {
    const char* name;
    // All controls of a case go down before the next frame, so Alt and Enter arrive together.
    std::vector<const char*> press;
    bool starts;
  } cases[] = {
      {"space (jump)", {"<Keyboard>/space"}, true},
      {"k (jump)", {"<Keyboard>/k"}, true},
      {"enter", {"<Keyboard>/enter"}, true},
      {"pad start", {"<Gamepad>/start"}, true},
      {"a tap", {"<Touchscreen>/press"}, true},
      {"alt and enter switch full screen", {"<Keyboard>/leftAlt", "<Keyboard>/enter"}, false},
      {"another key", {"<Keyboard>/j"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a clean record and a new world, as an earlier case may have left for scene 2
    // with its keys still held.
    resetClassWideState();
    makeWorld().loadSceneNow(0);
    runFrames(2);
    ASSERT_TRUE(GlobalControl::Instance);
    // 99 is a marker well above the 4 coins allowed for a fresh record: if it is still there, the
    // record was not renewed.
    GlobalControl::Instance->CoinQuantity = 99;
    for (const char* control : c.press) world->input().press(control);
    runFrames(2);
    EXPECT_EQ(world->sceneIndex(), c.starts ? 2 : 0);
    ASSERT_TRUE(GlobalControl::Instance);
    if (c.starts) EXPECT_LE(GlobalControl::Instance->CoinQuantity, 4) << "a fresh run record";
    else EXPECT_EQ(GlobalControl::Instance->CoinQuantity, 99);
  }
}

TEST_F(TitleScreenTest, ADisabledScreenIgnoresJump) {
  auto* title = world->findByName("Title")->getComponent<TitleScreen>();
  title->setEnabled(false);
  world->input().press("<Keyboard>/space");
  runFrames(2);
  EXPECT_EQ(world->sceneIndex(), 0);
  // Releasing the key and running a frame makes the next press a new one. The same key then starts
  // the run, so the first press failed only because the screen was disabled.
  world->input().release("<Keyboard>/space");
  runFrames(1);
  title->setEnabled(true);
  world->input().press("<Keyboard>/space");
  runFrames(2);
  EXPECT_EQ(world->sceneIndex(), 2);
}

TEST_F(TitleScreenTest, TheHintBlinksWhileWaiting) {
  host::SceneObject* hint = world->findByName("Hint");
  int lit = 0, dark = 0;
  for (int i = 0; i < 120; ++i) {  // two seconds: two turns
    runFrames(1);
    (hint->activeSelf() ? lit : dark)++;
  }
  // With 120 frames in two seconds, a one-second turn is 60 frames: 0.7 x 60 = 42 lit and 18 dark,
  // so 84 and 36 over two turns. The margin of 3 allows a little slip where the hint switches.
  EXPECT_NEAR(lit, 84, 3) << "lit 0.7 of each turn";
  EXPECT_NEAR(dark, 36, 3);
}

TEST(TitleScene, TheRealTitleStartsTheFirstLevelOnJump) {
  resetClassWideState();
  host::World world(&realContent());
  world.loadSceneNow(0);
  // The runner is a temporary; the world holds the state, so a second runner below carries on from
  // the same point.
  host::HeadlessRunner(world, nullptr).runFrames(3);
  int texts = 0;
  for (host::SceneObject* o : world.allObjects())
    if (o->getComponent<host::TextMesh>()) ++texts;
  EXPECT_GE(texts, 2) << "a title and a hint";
  ASSERT_NE(world.findByName("GlobalControl"), nullptr);
  ASSERT_NE(world.findByName("GameController"), nullptr);
  world.input().press("<Keyboard>/space");
  host::HeadlessRunner(world, nullptr).runFrames(2);
  EXPECT_EQ(world.sceneIndex(), 2);
  // A player in the loaded scene shows that the level's content arrived, not just its index.
  EXPECT_NE(world.findByName("Player"), nullptr);
  resetClassWideState();
}

}  // namespace
