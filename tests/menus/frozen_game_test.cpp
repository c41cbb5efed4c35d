// The game never freezes around a pause: a scene load closes the pause menu and gives back
// game time and the controls, every load of the menu or a level runs at time scale 1, and
// the dead and victory panels keep Escape (and the pad's start) for their own "Menu".
#include <gtest/gtest.h>

#include "host/scene_object.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_focus.h"
#include "hud/health_bar.h"
#include "menus/pause_menu.h"
#include "run/game_controller.h"
#include "support/real_level.h"
#include "temp_settings.h"

namespace {

class FrozenGame : public RealLevel {
 protected:
  host::SceneObject* find(std::string_view name) {
    for (host::SceneObject* o : world->allObjects())
      if (o->name() == name) return o;
    return nullptr;
  }
  bool pausePanelShown() {
    host::SceneObject* p = find("PausePanel");
    return p && p->activeInHierarchy();
  }
  void press(const char* control) {
    world->input().press(control);
    runFrames(1);
    world->input().release(control);
  }
  void tap(const char* control) {
    press(control);
    runFrames(1);
  }
  // A level that runs: game time moves, nothing is paused, the controls work.
  void expectRunning(const char* where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_FALSE(PauseMenu::GameIsPaused);
    EXPECT_FALSE(pausePanelShown());
    EXPECT_TRUE(GameController::isInputEnabled);
    const double before = world->time().gameTime;
    runFrames(2);
    EXPECT_GT(world->time().gameTime, before);
  }
  // Paused shows the pause panel, and the pause panel means paused.
  void expectConsistentPause() {
    EXPECT_EQ(PauseMenu::GameIsPaused, pausePanelShown());
    EXPECT_EQ(world->time().timeScale == 0, PauseMenu::GameIsPaused);
  }
  // The level's exit, open and with the player's body put into it at the next physics step.
  void walkIntoTheExit() {
    host::SceneObject* exit = find("LevelExit");
    ASSERT_NE(exit, nullptr);
    for (host::SceneObject* o = exit; o; o = o->parentObject()) o->setActive(true);
    player->setPosition(exit->position());
  }
  // The panel shown and past its first half second, when its buttons take presses.
  void showDeadPanel() {
    HealthBar::HealthCurrent = 0;
    runFrames(2);
    host::SceneObject* panel = find("DeadPanel")->findChild("Panel");
    ASSERT_TRUE(panel->activeInHierarchy());
    runFrames(kPastConfirmDelay);
  }
  static constexpr int kPastConfirmDelay = 35;  // frames: a little over half a second

  TempSettings settings_;
};

// Escape on the very frame the player walks into the exit paused the old level and left the
// next one at time scale 0 with no panel and dead controls; a few frames earlier the pause
// simply holds the player before the exit.
TEST_F(FrozenGame, EscapeAroundTheLevelExitNeverFreezesTheNextLevel) {
  for (int framesBefore : {0, 1, 3}) {
    SCOPED_TRACE(framesBefore);
    load(3, 1);
    world->input().press("<Keyboard>/escape");
    if (framesBefore == 0) walkIntoTheExit();
    runFrames(1);
    world->input().release("<Keyboard>/escape");
    if (framesBefore > 0) {
      runFrames(framesBefore - 1);
      walkIntoTheExit();
    }
    runFrames(1);
    if (world->sceneIndex() == 4) {
      expectRunning("in the next level");
    } else {
      EXPECT_TRUE(PauseMenu::GameIsPaused);
      expectConsistentPause();
      tap("<Keyboard>/escape");
      runFrames(2);
      EXPECT_EQ(world->sceneIndex(), 4) << "resumed, the player goes on into the exit";
      expectRunning("after the resume");
    }
  }
}

TEST_F(FrozenGame, EscapeOnTheFirstFrameOfANewLevelPausesProperlyOrNotAtAll) {
  for (bool throughTheExit : {true, false}) {
    SCOPED_TRACE(throughTheExit ? "through the exit" : "the program's first level");
    if (throughTheExit) {
      load(3, 1);
      walkIntoTheExit();
      runFrames(1);
      ASSERT_EQ(world->sceneIndex(), 4);
    } else {
      world.reset();
      resetClassWideState();
      world = std::make_unique<host::World>(&realContent());
      host::Random::seed(1);
      world->loadSceneNow(4);
    }
    press("<Keyboard>/escape");
    expectConsistentPause();
    runFrames(1);
    expectConsistentPause();
    if (PauseMenu::GameIsPaused) tap("<Keyboard>/escape");
    expectRunning("after Escape on the first frame");
  }
}

TEST_F(FrozenGame, NoPauseMenuOpensWhileASceneLoads) {
  load(3, 1);
  world->loadScene(4);
  press("<Keyboard>/escape");
  ASSERT_EQ(world->sceneIndex(), 4);
  expectRunning("after a load asked for before Escape");
}

// The dead and the victory panels keep the focus; Escape or the pad's start picks "Menu",
// and the menu runs at full speed.
TEST_F(FrozenGame, TheEndPanelsTakeEscapeForTheirMenuButton) {
  struct Case {
    int scene;
    const char* control;
    bool victory;
  } cases[] = {{3, "<Keyboard>/escape", false}, {3, "<XInputController>/start", false}, {9, "<Keyboard>/escape", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    load(c.scene, 1);
    host::SceneObject* panel = nullptr;
    if (c.victory) {
      panel = find("VictoryPanel")->findChild("Panel");
      panel->setActive(true);
      runFrames(kPastConfirmDelay);
    } else {
      showDeadPanel();
      panel = find("DeadPanel")->findChild("Panel");
    }
    ASSERT_TRUE(panel->activeInHierarchy());
    host::UiFocus::current().clear();  // a click on empty space
    runFrames(1);
    host::SceneObject* focused = host::UiFocus::current().selected();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->parentObject() == panel) << "the panel keeps the focus, not " << focused->name();
    press(c.control);
    EXPECT_FALSE(PauseMenu::GameIsPaused);
    EXPECT_FALSE(pausePanelShown());
    runFrames(1);
    EXPECT_EQ(world->sceneIndex(), 0) << "Escape picked the panel's Menu";
    EXPECT_EQ(world->time().timeScale, 1);
  }
}

// A jump mashed as the player dies, or Enter still being pressed from the fight, must not
// start a new run before the panel has been seen: every way to press its buttons (submit,
// Escape for the menu, the mouse) is ignored for half a second of real time, then works.
TEST_F(FrozenGame, TheEndPanelsIgnorePressesInTheirFirstHalfSecond) {
  struct Case {
    int scene;
    const char* panel;
    const char* control;
    int expectedScene;  // where the press leads once it counts
  } cases[] = {{3, "DeadPanel", "<Keyboard>/space", 2},
               {3, "DeadPanel", "<Gamepad>/buttonSouth", 2},
               {3, "DeadPanel", "<Keyboard>/escape", 0},
               {9, "VictoryPanel", "<Keyboard>/enter", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + c.control);
    load(c.scene, 1);
    host::SceneObject* panel = find(c.panel)->findChild("Panel");
    if (std::string(c.panel) == "DeadPanel") {
      HealthBar::HealthCurrent = 0;
      runFrames(1);
    } else {
      panel->setActive(true);
    }
    ASSERT_TRUE(panel->activeInHierarchy());
    world->time().timeScale = 0;  // real time, so a frozen game still lets the panel go
    for (int i = 0; i < 4; ++i) {
      press(c.control);
      runFrames(6);
      ASSERT_FALSE(world->sceneLoadPending()) << "press " << i << " came too early";
      ASSERT_EQ(world->sceneIndex(), c.scene);
    }
    auto* menu = panel->findChild("Menu")->getComponent<host::UiButton>();
    EXPECT_FALSE(menu->click()) << "a mouse click waits as well";
    runFrames(kPastConfirmDelay - 28);
    press(c.control);
    runFrames(1);
    EXPECT_EQ(world->sceneIndex(), c.expectedScene) << "after half a second the press counts";
  }
}

// Whatever stopped the clock, loading the menu or a level starts it again.
TEST_F(FrozenGame, EveryLoadOfTheMenuOrALevelRunsAtFullSpeed) {
  for (const char* button : {"Menu", "Replay"}) {
    SCOPED_TRACE(button);
    load(3, 1);
    showDeadPanel();
    world->time().timeScale = 0;
    ASSERT_TRUE(find("DeadPanel")->findPath(std::string("Panel/") + button)->getComponent<host::UiButton>()->click());
    runFrames(1);
    EXPECT_EQ(world->sceneIndex(), std::string(button) == "Menu" ? 0 : 2);
    EXPECT_EQ(world->time().timeScale, 1);
    const double before = world->time().gameTime;
    runFrames(2);
    EXPECT_GT(world->time().gameTime, before);
  }
}

}  // namespace
