// The screen drop-downs: they start from GameController's values, and while the panel is
// active the chosen row and mode are kept there and requested every frame.
#include "menus/resolution_selection.h"

#include <gtest/gtest.h>

#include "host/display.h"
#include "host/ui/ui_dropdown.h"
#include "run/game_controller.h"
#include "support/game_fixture.h"

namespace {

// The options panel under test sits on a canvas with two drop-downs, one for the resolution row
// and one for full screen or window. Values flow both ways: GameController's kept row and mode
// fill the drop-downs, and a choice made in them goes back to GameController and on to the
// display. Because an active panel repeats its request each frame, tests change the display behind
// its back and run frames to see who wins. The full-screen shortcut and the start-row functions
// are static and work on the same kept values without needing a panel. The display mode is
// process-wide, so the fixture restores it.
class ResolutionSelectionTest : public GameFixture {
 protected:
  ResolutionSelectionTest() : saved(host::Display::current()) {
    addScene("scenes/00.json", R"({"buildIndex": 0, "name": "Menu", "objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Options", "components": [
          {"type": "ResolutionSelection", "ddList": "Canvas/Options/List", "ddIsFullScreen": "Canvas/Options/Mode"}],
         "children": [
          {"name": "List", "components": [{"type": "UiButton"},
            {"type": "UiDropdown", "options": ["a", "b", "c", "d", "e", "f"]}]},
          {"name": "Mode", "components": [{"type": "UiButton"}, {"type": "UiDropdown", "options": ["full", "window"]}]}]}]}]})");
    finish();
  }
  ~ResolutionSelectionTest() override { host::Display::setCurrent(saved); }
  // The path here is relative to the canvas, while the component's own fields in the scene text
  // spell it from "Canvas" down.
  host::UiDropdown* dropdown(const char* name) {
    return world->findByName("Canvas")->findPath(std::string("Options/") + name)->getComponent<host::UiDropdown>();
  }

  host::DisplayMode saved;
};

TEST_F(ResolutionSelectionTest, StartsFromTheKeptValuesAndRequestsTheChoiceEveryFrame) {
  // Row 3 stands for 1280 x 720, and false selects "window", the second option of the mode list,
  // hence the value 1 below.
  GameController::screenResolution = 3;
  GameController::isFullScreen = false;
  makeWorld().loadSceneNow(0);
  runFrames(1);
  EXPECT_EQ(dropdown("List")->value, 3);
  EXPECT_EQ(dropdown("Mode")->value, 1);
  EXPECT_EQ(host::Display::current(), (host::DisplayMode{1280, 720, false}));

  dropdown("List")->setValue(4);
  for (int frame = 0; frame < 3; ++frame) {
    // Disturbing the mode on each pass is what proves a request per frame; with one disturbance
    // before the loop, a single request would pass as well.
    host::Display::setCurrent({640, 360, true});  // the player or the window changed it
    runFrames(1);
    EXPECT_EQ(host::Display::current(), (host::DisplayMode{800, 450, false}));
  }
  EXPECT_EQ(GameController::screenResolution, 4);
  EXPECT_FALSE(GameController::isFullScreen);

  // Option 0 is "full"; the row stays at 4, so only the full-screen part of the request changes.
  dropdown("Mode")->setValue(0);
  runFrames(1);
  EXPECT_TRUE(GameController::isFullScreen);
  EXPECT_EQ(host::Display::current(), (host::DisplayMode{800, 450, true}));

  // An inactive panel requests nothing.
  world->findByName("Canvas")->findPath("Options")->setActive(false);
  // The kept values still say 800 x 450 full screen, so one more request from the panel would
  // replace this mode.
  host::Display::setCurrent({640, 360, false});
  runFrames(1);
  EXPECT_EQ(host::Display::current(), (host::DisplayMode{640, 360, false}));
}

TEST_F(ResolutionSelectionTest, TheFullScreenShortcutMovesTheSettingsAndAnOpenPanel) {
  GameController::screenResolution = 3;
  GameController::isFullScreen = true;
  makeWorld().loadSceneNow(0);
  runFrames(1);
  host::Display::setFullScreenShortcut(ResolutionSelection::followFullScreenShortcut);
  // The shortcut hook is process-wide. Clearing it in a destructor removes it however the test is
  // left, so later tests don't call into it.
  struct Restore {
    ~Restore() { host::Display::setFullScreenShortcut(nullptr); }
  } restore;
  // F11 with the panel open: windowed at the chosen row, and the drop-down says so.
  host::Display::fullScreenShortcut();
  // The kept flag flips inside the shortcut call itself; the open panel's drop-down is checked
  // only after a frame has run.
  EXPECT_FALSE(GameController::isFullScreen);
  runFrames(1);
  EXPECT_EQ(dropdown("Mode")->value, 1);
  EXPECT_EQ(dropdown("List")->value, 3);
  EXPECT_EQ(host::Display::current(), (host::DisplayMode{1280, 720, false}));
  // The panel goes on requesting its drop-down values each frame, so a mode list still at "full"
  // would undo the shortcut here.
  runFrames(2);
  EXPECT_EQ(host::Display::current(), (host::DisplayMode{1280, 720, false})) << "the panel keeps what F11 chose";

  // With the panel closed, and opened again afterwards.
  host::SceneObject* panel = world->findByName("Canvas")->findPath("Options");
  panel->setActive(false);
  // No frame runs before the checks, so the shortcut must request the mode itself, using kept row
  // 3 for the size.
  host::Display::fullScreenShortcut();
  EXPECT_TRUE(GameController::isFullScreen);
  EXPECT_EQ(host::Display::current(), (host::DisplayMode{1280, 720, true}));
  // The mode list was left at 1 when the panel closed; it has to take up the kept value again, or
  // the next request would bring back the window.
  panel->setActive(true);
  runFrames(1);
  EXPECT_EQ(dropdown("Mode")->value, 0);
  EXPECT_EQ(host::Display::current(), (host::DisplayMode{1280, 720, true}));
}

TEST_F(ResolutionSelectionTest, TheWindowsStartRowBecomesTheStartValue) {
  GameController::screenResolution = 2;
  GameController::isFullScreen = true;
  // Hands the display the list of rows with the kept row and mode as the preference: row 2 of 6,
  // full screen.
  ResolutionSelection::setStartModes();
  EXPECT_EQ(host::Display::startPreferred(), 2);
  EXPECT_TRUE(host::Display::startFullScreen());
  ASSERT_EQ(host::Display::startRows().size(), 6u);
  EXPECT_EQ(host::Display::startRows()[2], (host::PixelSize{1920, 1080}));
  // Stands in for a window that opened at another row than the preferred one. takeStartRow() then
  // copies 3 over the kept 2, so the panel later asks for 1280 x 720 and not 1920 x 1080.
  host::Display::setStartRow(3);  // the display could not show 1920 x 1080
  ResolutionSelection::takeStartRow();
  EXPECT_EQ(GameController::screenResolution, 3);
  // Opening the options panel then requests what the window already is.
  host::Display::setCurrent({1280, 720, true});
  makeWorld().loadSceneNow(0);
  runFrames(2);
  EXPECT_EQ(dropdown("List")->value, 3);
  EXPECT_EQ(host::Display::current(), (host::DisplayMode{1280, 720, true}));
  // The start rows and the kept resolution outlive the test's world, so both are put back by hand.
  host::Display::setStartModes({}, 0, false);
  GameController::screenResolution = 2;
}

}  // namespace
