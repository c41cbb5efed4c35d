// The screen shortcuts: the arrow starts at the current width's entry, Control+Up/Down
// step and re-request at the ends, Shift+Up/Down change the quality level.
#include "menus/resolution_manager.h"

#include <gtest/gtest.h>

#include "host/display.h"
#include "run/game_controller.h"
#include "support/game_fixture.h"

namespace {

// Each test here calls start(), which puts the display at a chosen width and then loads a scene
// holding one ResolutionManager. Key presses go in through the world's input, frames run, and the
// results are read back from arrowIndex(), the display's current mode and its quality level. The
// order inside start() matters: the starting arrow comes from the width at that moment, so the
// display has to be set before the scene loads. Display mode and quality level are shared by the
// whole process, so the fixture saves both when built and puts them back when destroyed.
class ResolutionManagerTest : public GameFixture {
 protected:
  ResolutionManagerTest() : saved(host::Display::current()), savedQuality(host::Display::qualityLevel()) {
    addScene("scenes/00.json", R"({"buildIndex": 0, "name": "Menu", "objects": [
      {"name": "Screen", "components": [{"type": "ResolutionManager"}]}]})");
    addScene("scenes/01.json", R"({"buildIndex": 1, "name": "Test", "objects": []})");
    finish();
  }
  ~ResolutionManagerTest() override {
    host::Display::setCurrent(saved);
    host::Display::setQualityLevel(savedQuality);
  }
  ResolutionManager* start(int screenWidth) {
    // The height 500 belongs to no mode the tests expect, so a display still at 500 shows that
    // nothing was requested.
    host::Display::setCurrent({screenWidth, 500, true});
    makeWorld().loadSceneNow(0);
    runFrames(1);
    return world->findByName("Screen")->getComponent<ResolutionManager>();
  }
  // The modifier goes down before the key, and both are held for one frame. The last frame runs
  // with both up, so two equal chords in a row count as two presses.
  void chord(const char* modifier, const char* key) {
    world->input().press(modifier);
    world->input().press(key);
    runFrames(1);
    world->input().release(key);
    world->input().release(modifier);
    runFrames(1);
  }

  host::DisplayMode saved;
  int savedQuality;
};

TEST_F(ResolutionManagerTest, TheArrowStartsAtTheLastEntryOfTheScreenWidth) {
  struct Case {
    // 1000 matches no entry and falls back to arrow 0, the same index that 480 reaches by a real
    // match.
    int width, arrow;
  } cases[] = {{1366, 5}, {480, 0}, {3840, 9}, {1000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(start(c.width)->arrowIndex(), c.arrow);
  }
}

TEST_F(ResolutionManagerTest, AControlStepLeavesTheScreenSettingsWindowed) {
  ResolutionManager* m = start(1920);
  ASSERT_NE(m, nullptr);
  // Set to true first, so the false checked below can only come from the step.
  GameController::isFullScreen = true;
  chord("<Keyboard>/rightCtrl", "<Keyboard>/downArrow");
  EXPECT_EQ(host::Display::current(), (host::DisplayMode{1600, 900, false}));
  EXPECT_FALSE(GameController::isFullScreen) << "an options panel opened now shows the windowed mode";
}

TEST_F(ResolutionManagerTest, ControlArrowsStepAndReRequestAtTheEnds) {
  // A start at 1280 gives arrow 3, so up lands on 4 (1360 x 768) and down on 2 (1024 x 576). At
  // 3840 the arrow is already at 9, the last entry: it stays there, yet the mode changes from 3840
  // x 500 full screen to 3840 x 2160 windowed, which proves the repeated request.
  struct Case {
    int startWidth;
    const char *modifier, *key;
    int arrow;
    host::DisplayMode requested;
  } cases[] = {
      {3840, "<Keyboard>/leftCtrl", "<Keyboard>/upArrow", 9, {3840, 2160, false}},
      {480, "<Keyboard>/rightCtrl", "<Keyboard>/downArrow", 0, {480, 270, false}},
      {1280, "<Keyboard>/leftCtrl", "<Keyboard>/upArrow", 4, {1360, 768, false}},
      {1280, "<Keyboard>/rightCtrl", "<Keyboard>/downArrow", 2, {1024, 576, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startWidth);
    ResolutionManager* m = start(c.startWidth);
    chord(c.modifier, c.key);
    EXPECT_EQ(m->arrowIndex(), c.arrow);
    EXPECT_EQ(host::Display::current(), c.requested);
  }
  // An arrow alone asks nothing.
  ResolutionManager* m = start(1280);
  world->input().press("<Keyboard>/upArrow");
  runFrames(1);
  EXPECT_EQ(m->arrowIndex(), 3);
  EXPECT_EQ(host::Display::current(), (host::DisplayMode{1280, 500, true}));
}

TEST_F(ResolutionManagerTest, ShiftArrowsChangeTheQualityAndTheManagerOutlivesSceneLoads) {
  start(1280);
  host::Display::setQualityLevel(2);
  chord("<Keyboard>/leftShift", "<Keyboard>/upArrow");
  EXPECT_EQ(host::Display::qualityLevel(), 3);
  chord("<Keyboard>/rightShift", "<Keyboard>/downArrow");
  chord("<Keyboard>/rightShift", "<Keyboard>/downArrow");
  EXPECT_EQ(host::Display::qualityLevel(), 1);

  // Scene 1 has no objects of its own, so a "Screen" found afterwards was carried over from scene
  // 0.
  world->loadSceneNow(1);
  runFrames(1);
  EXPECT_NE(world->findByName("Screen"), nullptr);
}

}  // namespace
