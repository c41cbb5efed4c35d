// The pause menu of the levels, with the game's own pause template: Escape pauses and
// resumes unless another menu is open, the options sub-panel keeps Escape away, paused
// game time stands still while the UI works, and the player's own Escape handler stands
// aside while a pause menu lives.
#include "menus/pause_menu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/application.h"
#include "host/display.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_focus.h"
#include "host/ui/ui_slider.h"
#include "host/ui/ui_text.h"
#include "host/strings.h"
#include "player/player_controller.h"
#include "run/game_controller.h"
#include "support/game_fixture.h"
#include "support/held.h"
#include "temp_settings.h"

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Counts the game-time seconds it has waited, half a second at a time.
class HalfSecondClock : public host::Component {
 public:
  GK_COMPONENT(HalfSecondClock)
  int ticks = 0;
  void onStart() override { startRoutine(run()); }

 private:
  host::Routine run() {
    for (;;) {
      co_await host::Seconds(0.5);
      ++ticks;
    }
  }
};

class PauseMenuTest : public GameFixture {
 protected:
  PauseMenuTest() : savedMode_(host::Display::current()) {
    PauseMenu::GameIsPaused = false;
    registry.add<HalfSecondClock>();
    addTemplate("templates/ui/pause_menu.json", fileText(GRIDKEEP_SOURCE_CONTENT "/templates/ui/pause_menu.json"));
    addTemplate("templates/ui/controls_panel.json", fileText(GRIDKEEP_SOURCE_CONTENT "/templates/ui/controls_panel.json"));
    addScene("scenes/00.json", R"({"buildIndex": 0, "name": "Menu", "objects": [{"name": "MenuThing"}]})");
    addScene("scenes/02.json", R"({"buildIndex": 2, "name": "Level1", "objects": [
      {"name": "Clock", "components": [{"type": "HalfSecondClock"}]},
      {"name": "Player", "components": [{"type": "PlayerController"}]},
      {"template": "templates/ui/pause_menu.json"}]})");
    finish();
    EXPECT_TRUE(GameController::isMainMenu);  // as at program start: the level clears it
    makeWorld().loadSceneNow(2);
    runFrames(1);
    menu = world->findByName("PauseMenu")->getComponent<PauseMenu>();
  }
  ~PauseMenuTest() override {
    PauseMenu::GameIsPaused = false;
    host::Display::setCurrent(savedMode_);
  }
  host::SceneObject* at(std::string_view path) { return world->findByName("PauseMenu")->findPath(path); }
  bool shown(std::string_view path) { return at(path)->activeInHierarchy(); }
  host::SceneObject* focused() { return host::UiFocus::current().selected(); }
  void tap(const char* control) {
    world->input().press(control);
    runFrames(1);
    world->input().release(control);
    runFrames(1);
  }
  void click(std::string_view path) { EXPECT_TRUE(at(path)->getComponent<host::UiButton>()->click()) << path; }
  int ticks() { return world->findByName("Clock")->getComponent<HalfSecondClock>()->ticks; }

  Held<PauseMenu> menu;

 private:
  host::DisplayMode savedMode_;
  TempSettings settings_;
};

TEST_F(PauseMenuTest, EscapePausesAndTheSecondPressResumes) {
  ASSERT_TRUE(PauseMenu::inScene);
  tap("<Keyboard>/escape");
  EXPECT_TRUE(PauseMenu::GameIsPaused);
  EXPECT_FALSE(GameController::isInputEnabled);
  EXPECT_EQ(world->time().timeScale, 0);
  EXPECT_TRUE(shown("PausePanel"));
  EXPECT_EQ(focused(), at("PausePanel/Resume"));
  // The player's Escape handler left the level alone.
  EXPECT_EQ(world->sceneIndex(), 2);

  tap("<XInputController>/start");
  EXPECT_FALSE(PauseMenu::GameIsPaused);
  EXPECT_TRUE(GameController::isInputEnabled);
  EXPECT_EQ(world->time().timeScale, 1);
  EXPECT_FALSE(shown("PausePanel"));
  EXPECT_EQ(world->sceneIndex(), 2);
}

TEST_F(PauseMenuTest, AnyOpenMenuFlagKeepsEscapeAway) {
  for (bool* flag : {&GameController::isMainMenu, &GameController::isMainOptionMenu, &GameController::isPauseOptionMenu}) {
    *flag = true;
    tap("<Keyboard>/escape");
    EXPECT_FALSE(PauseMenu::GameIsPaused);
    EXPECT_FALSE(shown("PausePanel"));
    *flag = false;
  }
}

TEST_F(PauseMenuTest, TheOptionsPanelIgnoresEscapeAndClosesBackToTheFirstButton) {
  tap("<Keyboard>/escape");
  click("PausePanel/Options");
  EXPECT_TRUE(GameController::isPauseOptionMenu);
  EXPECT_FALSE(shown("PausePanel"));
  EXPECT_TRUE(shown("OptionPanel"));
  EXPECT_EQ(focused(), at("OptionPanel/English"));

  tap("<Keyboard>/escape");
  EXPECT_TRUE(shown("OptionPanel"));
  EXPECT_TRUE(PauseMenu::GameIsPaused);
  EXPECT_EQ(world->time().timeScale, 0);

  // The UI works while paused: the focus moves and the Back button closes the panel.
  tap("<Keyboard>/downArrow");
  EXPECT_EQ(focused(), at("OptionPanel/Volume"));
  click("OptionPanel/Back");
  EXPECT_FALSE(GameController::isPauseOptionMenu);
  EXPECT_TRUE(shown("PausePanel"));
  EXPECT_EQ(focused(), at("PausePanel/Resume"));
  EXPECT_TRUE(PauseMenu::GameIsPaused);
}

TEST_F(PauseMenuTest, PausedGameTimeStandsStill) {
  runFrames(40);
  const int before = ticks();
  EXPECT_GE(before, 1);
  tap("<Keyboard>/escape");
  const double gameTime = world->time().gameTime;
  runFrames(120);
  EXPECT_EQ(ticks(), before);
  EXPECT_EQ(world->time().gameTime, gameTime);
  click("PausePanel/Resume");
  runFrames(40);
  EXPECT_GT(ticks(), before);
}

TEST_F(PauseMenuTest, MainMenuRestoresTimeButLeavesInputToTheMenu) {
  tap("<Keyboard>/escape");
  click("PausePanel/MainMenu");
  runFrames(1);
  EXPECT_EQ(world->sceneIndex(), 0);
  EXPECT_FALSE(PauseMenu::GameIsPaused);
  EXPECT_TRUE(GameController::isMainMenu);
  EXPECT_FALSE(GameController::isInputEnabled);
  EXPECT_EQ(world->time().timeScale, 1);
  EXPECT_FALSE(PauseMenu::inScene);
  EXPECT_FALSE(host::Application::quitRequested());
  menu = nullptr;
}

// Switching to another program pauses the level; the pause stays when the focus comes
// back, and a loss while already paused, in the options or over the dead panel changes
// nothing.
TEST_F(PauseMenuTest, LosingTheWindowFocusPauses) {
  auto loseFocus = [&] {
    world->input().setWindowFocused(false);
    runFrames(1);
    world->input().setWindowFocused(true);
    runFrames(1);
  };
  loseFocus();
  EXPECT_TRUE(PauseMenu::GameIsPaused);
  EXPECT_TRUE(shown("PausePanel"));
  EXPECT_EQ(focused(), at("PausePanel/Resume"));
  EXPECT_EQ(world->time().timeScale, 0);
  loseFocus();
  EXPECT_TRUE(PauseMenu::GameIsPaused) << "a second loss does not resume";
  click("PausePanel/Options");
  loseFocus();
  EXPECT_TRUE(shown("OptionPanel"));
  EXPECT_FALSE(shown("PausePanel"));
  click("OptionPanel/Back");
  click("PausePanel/Resume");
  EXPECT_FALSE(PauseMenu::GameIsPaused);
  GameController::isMainMenu = true;
  loseFocus();
  EXPECT_FALSE(PauseMenu::GameIsPaused) << "not over another menu";
}

// A pad going away pauses the level and the panel asks for it back; plugging it in says
// so, and only Resume (or the pause key) goes on.
TEST_F(PauseMenuTest, APadDisconnectPausesAndReconnectingDoesNotResume) {
  host::Input& in = world->input();
  in.padConnected();
  runFrames(1);
  host::SceneObject* notice = at("PausePanel/PadNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->activeInHierarchy());
  in.padDisconnected();
  runFrames(1);
  EXPECT_TRUE(PauseMenu::GameIsPaused);
  EXPECT_EQ(world->time().timeScale, 0);
  EXPECT_FALSE(GameController::isInputEnabled);
  EXPECT_TRUE(notice->activeInHierarchy());
  auto said = [&] { return notice->findChild("Text")->getComponent<host::UiText>()->text; };
  EXPECT_EQ(said(), host::Strings::get("pause.pad_lost"));
  in.padConnected();
  runFrames(3);
  EXPECT_TRUE(PauseMenu::GameIsPaused) << "reconnecting does not resume";
  EXPECT_EQ(said(), host::Strings::get("pause.pad_back"));
  click("PausePanel/Resume");
  EXPECT_FALSE(PauseMenu::GameIsPaused);
  EXPECT_FALSE(notice->activeInHierarchy());
  tap("<Keyboard>/escape");
  EXPECT_FALSE(notice->activeInHierarchy()) << "a plain pause says nothing of pads";
}

TEST_F(PauseMenuTest, QuitAsksTheApplicationToEnd) {
  tap("<Keyboard>/escape");
  click("PausePanel/Quit");
  EXPECT_TRUE(host::Application::quitRequested());
}

// Without a pause menu in the scene the player's Escape still leaves for the menu.
TEST_F(PauseMenuTest, WithoutAPauseMenuThePlayersEscapeLeaves) {
  world->destroy(world->findByName("PauseMenu")->handle());
  runFrames(1);
  EXPECT_FALSE(PauseMenu::inScene);
  tap("<Keyboard>/escape");
  EXPECT_EQ(world->sceneIndex(), 0);
}

}  // namespace
