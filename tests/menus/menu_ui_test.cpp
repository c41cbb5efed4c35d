// The real menu scene: every button reaches its operation, the help panel stands in for the
// main panel and gives it back, the link setting, quit, and a run starting through the
// loading screen with a fresh run record.
#include "menus/menu_ui.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/application.h"
#include "host/audio_source.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_text.h"
#include "menus/canvas_sp.h"
#include "menus/main_menu.h"
#include "menus/resolution_manager.h"
#include "menus/sound_manager.h"
#include "host/display.h"
#include "support/game_fixture.h"
#include "temp_settings.h"

namespace {

// Loads the real menu scene in a world of its own and drives it by keys and clicks. State shared
// by the whole program is cleared before loading and again at the end, so neither earlier nor
// later tests are affected.
class MenuScene : public ::testing::Test {
 protected:
  MenuScene() : world(&realContent()) {
    resetClassWideState();
    host::Application::reset();
    world.loadSceneNow(0);
    // Two frames let the scene's components start and the main panel take the focus before a test
    // looks at it.
    runFrames(2);
  }
  ~MenuScene() override {
    host::Display::setCurrent(savedMode);
    host::Application::reset();
    resetClassWideState();
  }
  void runFrames(uint64_t n) { host::HeadlessRunner(world, nullptr).runFrames(n); }
  // A wrong path is reported by name here before the caller uses the null result.
  host::SceneObject* at(std::string_view path) {
    host::SceneObject* o = world.findByName("Canvas")->findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // click() returns false when the button does not take the press, so a refused click fails here
  // with its path.
  void click(std::string_view path) { EXPECT_TRUE(at(path)->getComponent<host::UiButton>()->click()) << path; }
  void tap(const char* control) {
    world.input().press(control);
    runFrames(1);
    world.input().release(control);
    runFrames(1);
  }
  host::SceneObject* focused() { return host::UiFocus::current().selected(); }
  bool logged(std::string_view part) {
    const auto& lines = host::Log::lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  }

  // Opening the options panel stores the volume and asks for a screen mode: both stay here.
  TempSettings settings;
  // Members are built in the order written, so the temporary store is in place and the screen mode
  // is saved before the world exists. Moving the world above them would break that.
  host::DisplayMode savedMode = host::Display::current();
  host::World world;
};

TEST_F(MenuScene, HoldsTheRunRecordFlagsAndAFocusedMainPanel) {
  EXPECT_NE(world.findByName("GlobalControl"), nullptr);
  EXPECT_NE(world.findByName("GameController"), nullptr);
  EXPECT_NE(GlobalControl::Instance.get(), nullptr);
  EXPECT_TRUE(GameController::isMainMenu);
  EXPECT_EQ(focused(), at("MainMenuPanel/Start"));
  EXPECT_FALSE(at("LoadingScreen")->activeSelf());
  EXPECT_FALSE(at("HowToPlayPanel")->activeSelf());
  EXPECT_FALSE(at("OptionMenuPanel")->activeSelf());
}

TEST_F(MenuScene, StartBeginsAFreshRunBehindTheLoadingScreen) {
  // A count no fresh record holds, so the check after Enter shows that the record was replaced.
  GlobalControl::Instance->CoinQuantity = 99;
  GameController::isInputEnabled = false;
  tap("<Keyboard>/enter");
  EXPECT_LE(GlobalControl::Instance->CoinQuantity, 4) << "a fresh run record";
  EXPECT_TRUE(GameController::isInputEnabled);
  EXPECT_FALSE(GameController::isMainMenu);
  // The level must not be there yet after the two frames of the tap, since the lines below look up
  // panels of the menu scene.
  ASSERT_EQ(world.sceneIndex(), 0) << "the level is still loading";
  EXPECT_TRUE(at("LoadingScreen")->activeSelf());
  EXPECT_FALSE(at("MainMenuPanel")->activeSelf());
  std::vector<std::string> shown;
  for (int i = 0; i < 120 && world.sceneIndex() == 0; ++i) {
    // The text is read before each frame runs, so the last entry is what the player saw just
    // before the level took over.
    shown.push_back(at("LoadingScreen/Percent")->getComponent<host::UiText>()->text);
    runFrames(1);
  }
  ASSERT_EQ(world.sceneIndex(), 2);
  EXPECT_GE(shown.size(), 3u) << "the bar moves over several frames";
  EXPECT_EQ(shown.back(), "100%");
  EXPECT_NE(world.findByName("Player"), nullptr);
  // The level must find the record already in place, although the scene that created it is gone.
  ASSERT_NE(GlobalControl::Instance.get(), nullptr) << "the run record came along";
}

TEST_F(MenuScene, TheHelpPanelTakesThePlaceOfTheMainPanel) {
  tap("<Keyboard>/downArrow");
  ASSERT_EQ(focused(), at("MainMenuPanel/HowToPlay"));
  tap("<Keyboard>/space");
  EXPECT_TRUE(at("HowToPlayPanel")->activeSelf());
  EXPECT_FALSE(at("MainMenuPanel")->activeSelf());
  EXPECT_EQ(focused(), at("HowToPlayPanel/Back"));
  tap("<Keyboard>/downArrow");
  // Back is the only button on the help panel, so the arrow must leave the focus there and not
  // move it to the hidden main panel.
  EXPECT_EQ(focused(), at("HowToPlayPanel/Back")) << "nothing behind the help to move to";
  tap("<Keyboard>/escape");
  EXPECT_FALSE(at("HowToPlayPanel")->activeSelf());
  EXPECT_TRUE(at("MainMenuPanel")->activeSelf());
  // The help panel gives the focus back to the button that opened it, unlike the options panel,
  // which returns it to Start.
  EXPECT_EQ(focused(), at("MainMenuPanel/HowToPlay"));
  // The same round trip by clicks, which use the Back button instead of Escape.
  click("MainMenuPanel/HowToPlay");
  click("HowToPlayPanel/Back");
  EXPECT_TRUE(at("MainMenuPanel")->activeSelf());
}

TEST_F(MenuScene, TheOptionsButtonAndEscapeFollowTheFocusRules) {
  click("MainMenuPanel/Options");
  EXPECT_TRUE(GameController::isMainOptionMenu);
  EXPECT_EQ(focused(), at("OptionMenuPanel/English"));
  tap("<Keyboard>/escape");
  EXPECT_FALSE(GameController::isMainOptionMenu);
  EXPECT_TRUE(GameController::isMainMenu);
  EXPECT_EQ(focused(), at("MainMenuPanel/Start"));
}

TEST_F(MenuScene, TestSceneLinkAndQuit) {
  click("MainMenuPanel/Website");
  const std::string url = world.findByName("Menu")->getComponent<MenuUI>()->linkAddress();
  // rfind with position 0 can match only at the start, so this checks the prefix and not merely
  // that the text occurs somewhere.
  EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  // The address is taken from the component, so the test follows the setting; the log shows that
  // the click used it.
  EXPECT_TRUE(logged(url));
  EXPECT_FALSE(host::Application::quitRequested());
  click("MainMenuPanel/Quit");
  EXPECT_TRUE(host::Application::quitRequested());
  // Quitting only records a request and the world keeps running, so the scene can still be changed
  // afterwards.
  click("MainMenuPanel/TestScene");
  // One frame is enough because the test scene is loaded directly, without the loading screen.
  runFrames(1);
  EXPECT_EQ(world.sceneIndex(), 1);
}

TEST_F(MenuScene, ReturningToTheMenuEnablesInput) {
  struct Case {
    const char* type;
    const char* op;
    bool enablesInput;
  } cases[] = {{"MenuUI", "BackToMainMenu", true}, {"CanvasSP", "BackMainMenu", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // Starting from scene 1 makes the return visible as a change of the index to 0.
    world.loadSceneNow(1);
    host::SceneObject* o = world.createObject("Back");
    if (std::string_view(c.type) == "MenuUI") o->addComponent<MenuUI>();
    else o->addComponent<CanvasSP>();
    GameController::isInputEnabled = false;
    EXPECT_TRUE(host::callOnObject(*o, c.op, "test"));
    // Read before the frame that changes the scene, so it shows what the operation itself did.
    EXPECT_EQ(GameController::isInputEnabled, c.enablesInput);
    runFrames(1);
    EXPECT_EQ(world.sceneIndex(), 0);
  }
}

// The menu scene brings the music and the screen shortcuts once for the whole program run.
TEST_F(MenuScene, TheSurvivorsComeOnceAndTheMusicFollowsTheScene) {
  ASSERT_TRUE(SoundManager::Instance);
  // Kept to compare identity later: a count of one alone would also pass if a new object had
  // replaced the old one.
  const SoundManager* first = SoundManager::Instance.get();
  struct Case {
    int scene;
    float volume;
  } cases[] = {{1, 0.3f}, {0, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    world.loadSceneNow(c.scene);
    runFrames(2);
    int sound = 0, screen = 0;
    for (host::SceneObject* o : world.allObjects()) {
      sound += o->getComponent<SoundManager>() ? 1 : 0;
      screen += o->getComponent<ResolutionManager>() ? 1 : 0;
    }
    EXPECT_EQ(sound, 1);
    EXPECT_EQ(screen, 1);
    EXPECT_EQ(SoundManager::Instance.get(), first);
    const host::AudioSource* music = first->audioSource->getComponent<host::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip, "audio/level_theme.json");
    // Compared exactly, so the volume must have reached its final value by the second frame, not
    // just be close to it.
    EXPECT_EQ(music->volume, c.volume);
  }
}

}  // namespace
