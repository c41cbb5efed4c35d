// The main menu: the loading screen's bar and percentage, the options panel's focus, the
// flags and run record around replaying and returning, and the scene-load preparation
// spread over frames.
#include "menus/main_menu.h"

#include <functional>

#include "menus/canvas_sp.h"
#include "menus/menu_ui.h"

#include <gtest/gtest.h>

#include "host/application.h"
#include "host/scene_loading.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "support/game_fixture.h"
#include "support/held.h"

namespace {

// A level of exactly two frames' worth of preparation.
std::string levelScene() {
  // GlobalControl is the first node of the level, so the loop starts at 1: with N nodes prepared
  // per frame it adds Thing1 to Thing(2N-1), which makes 2N nodes in all. One more would need a
  // third frame and change the percentages the loading test expects.
  std::string objects = R"({"name": "GlobalControl", "components": [{"type": "GlobalControl"}]})";
  for (int i = 1; i < 2 * host::AsyncSceneLoad::kDefaultNodesPerFrame; ++i)
    objects += R"(, {"name": "Thing)" + std::to_string(i) + "\"}";
  return R"({"buildIndex": 2, "name": "Level1", "objects": [)" + objects + "]}";
}

// Runs a MainMenu wired to a small canvas: a main panel with two buttons, a hidden options panel
// and a hidden loading screen. Scene 1 is empty and scene 2 is the two-frame level. The
// constructor loads the menu and runs one frame, so each test begins with the menu started and its
// first button focused.
class MainMenuTest : public GameFixture {
 protected:
  MainMenuTest() {
    // The json delimiter is needed because the text contains a bracket followed by a quote, in
    // "Menu:LoadLevel(2)", which would end a plain raw string there.
    addScene("scenes/00.json", R"json({"buildIndex": 0, "name": "Menu", "objects": [
      {"name": "GlobalControl", "components": [{"type": "GlobalControl"}]},
      {"name": "Menu", "components": [{"type": "MainMenu", "loadingScreen": "Canvas/Loading",
        "slider": "Canvas/Loading/Bar", "progressText": "Canvas/Loading/Text",
        "mainMenuUI": "Canvas/Main", "mainMenuFirstObj": "Canvas/Main/Start",
        "optionMenuUI": "Canvas/Options", "optionMenuFirstObj": "Canvas/Options/Back"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Main", "children": [
          {"name": "Start", "components": [{"type": "UiRect", "anchoredPosition": [0, 60]}, {"type": "UiImage"},
                                           {"type": "UiButton", "calls": ["Menu:LoadLevel(2)"]}]},
          {"name": "Options", "components": [{"type": "UiRect", "anchoredPosition": [0, -60]}, {"type": "UiImage"},
                                             {"type": "UiButton", "calls": ["Menu:ShowOptionMenu"]}]}]},
        {"name": "Options", "active": false, "components": [
            {"type": "UiPanel", "cancelTarget": "Menu", "cancelOperation": "CloseOptionMenu"}], "children": [
          {"name": "Back", "components": [{"type": "UiRect"}, {"type": "UiImage"},
                                          {"type": "UiButton", "calls": ["Menu:CloseOptionMenu"]}]}]},
        {"name": "Loading", "active": false, "children": [
          {"name": "Bar", "components": [{"type": "UiImage", "fillAmount": 0}]},
          {"name": "Text", "components": [{"type": "UiText", "text": "0%"}]}]}]}]})json");
    addScene("scenes/01.json", R"({"buildIndex": 1, "name": "Test", "objects": []})");
    addScene("scenes/02.json", levelScene());
    finish();
    makeWorld().loadSceneNow(0);
    runFrames(1);
    menu = world->findByName("Menu")->getComponent<MainMenu>();
  }
  // Finds hidden panels as well as shown ones, which the tests rely on to check activeSelf on
  // both. The path has to exist, as callers use the result at once.
  host::SceneObject* at(std::string_view path) { return world->findByName("Canvas")->findPath(path); }
  float bar() { return at("Loading/Bar")->getComponent<host::UiImage>()->fillAmount; }
  std::string text() { return at("Loading/Text")->getComponent<host::UiText>()->text; }
  // Press and release each get a frame of their own, so the menu sees the key go down and then up.
  // Checks after a tap therefore see the state two frames later.
  void tap(const char* control) {
    world->input().press(control);
    runFrames(1);
    world->input().release(control);
    runFrames(1);
  }

  Held<MainMenu> menu;
};

// Loading reports at most 0.9 until the scene is built, so the bar shows the reported value
// divided by 0.9 and held at 1: 0.45 gives 0.5 and "50%", while 0.95 stays at "100%". The 0.29 row
// guards the label against float error: 0.29f is stored slightly below 0.29, and plain truncation
// could show "28%".
TEST_F(MainMenuTest, TheBarAndTextFollowTheReportedProgress) {
  struct Case {
    float reported, bar;
    const char* text;
  } cases[] = {
      {0, 0, "0%"},      {0.45f, 0.5f, "50%"}, {0.29f * 0.9f, 0.29f, "29%"},
      {0.9f, 1, "100%"}, {0.95f, 1, "100%"},   {1, 1, "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported);
    menu->showLoadProgress(c.reported);
    EXPECT_NEAR(bar(), c.bar, 1e-5);
    EXPECT_EQ(text(), c.text);
  }
  // The label rounds down, so 100% appears only when the preparation is complete, yet the 0.29 row
  // above must still read 29%.
  EXPECT_EQ(MainMenu::progressLabel(0.999f), "99%") << "never rounded up";
}

TEST_F(MainMenuTest, ALevelLoadsBehindTheLoadingScreenOverSeveralFrames) {
  // Switched off first, so the check after the click proves that starting a level turns input on
  // again.
  GameController::isInputEnabled = false;
  at("Main/Start")->getComponent<host::UiButton>()->click();
  EXPECT_TRUE(at("Loading")->activeSelf());
  EXPECT_FALSE(at("Main")->activeSelf()) << "the loading screen takes the whole screen";
  EXPECT_FALSE(GameController::isMainMenu);
  EXPECT_TRUE(GameController::isInputEnabled);
  // No frame has run since the click, so this is the text the loading screen opens with.
  EXPECT_EQ(text(), "0%");
  std::vector<std::string> shown;
  // The limit of ten frames turns a load that never finishes into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 10 && world->sceneIndex() == 0; ++i) {
    runFrames(1);
    // The text is read only while the menu scene is still there: the level has no Canvas, so
    // looking it up after the switch would give a null object.
    if (world->sceneIndex() == 0) shown.push_back(text());
  }
  EXPECT_EQ(world->sceneIndex(), 2);
  EXPECT_EQ(shown, (std::vector<std::string>{"50%", "100%"}))
      << "half, then prepared; the frame after activates the scene";
  // A late node of the level shows that the whole list was built, not just its start. It exists as
  // long as at least four nodes are prepared per frame.
  EXPECT_NE(world->findByName("Thing7"), nullptr);
}

TEST_F(MainMenuTest, AMissingSceneLeavesTheMenuAsItWas) {
  // No scene has build index 9. The load must be refused before the panels or the focus are
  // touched, or the player would be left on a loading screen that never ends.
  menu->LoadLevel(9);
  EXPECT_FALSE(at("Loading")->activeSelf());
  EXPECT_TRUE(at("Main")->activeSelf());
  EXPECT_EQ(host::UiFocus::current().selected(), at("Main/Start"));
  EXPECT_FALSE(menu->loading());
  // Two further frames show that no scene change was left waiting.
  runFrames(2);
  EXPECT_EQ(world->sceneIndex(), 0);
}

TEST_F(MainMenuTest, TheOptionsPanelOpensAndClosesWithTheFocusRules) {
  ASSERT_EQ(host::UiFocus::current().selected(), at("Main/Start")) << "the menu opens focused";
  tap("<Keyboard>/downArrow");
  ASSERT_EQ(host::UiFocus::current().selected(), at("Main/Options"));
  // Enter presses the focused Options button, so this goes through the button's own call to
  // ShowOptionMenu.
  tap("<Keyboard>/enter");
  EXPECT_FALSE(at("Main")->activeSelf());
  EXPECT_TRUE(at("Options")->activeSelf());
  EXPECT_FALSE(GameController::isMainMenu);
  EXPECT_TRUE(GameController::isMainOptionMenu);
  EXPECT_EQ(host::UiFocus::current().selected(), at("Options/Back"));
  // Escape reaches CloseOptionMenu through the cancelTarget and cancelOperation of the panel, not
  // through a button.
  tap("<Keyboard>/escape");
  EXPECT_TRUE(at("Main")->activeSelf());
  EXPECT_FALSE(at("Options")->activeSelf());
  EXPECT_TRUE(GameController::isMainMenu);
  EXPECT_FALSE(GameController::isMainOptionMenu);
  // Closing puts the focus on the main panel's first widget, not on the Options button that opened
  // the panel.
  EXPECT_EQ(host::UiFocus::current().selected(), at("Main/Start"));
  // And once more through the Back button, by pointer this time.
  menu->ShowOptionMenu();
  at("Options/Back")->getComponent<host::UiButton>()->click();
  EXPECT_EQ(host::UiFocus::current().selected(), at("Main/Start"));
}

TEST_F(MainMenuTest, ReplayAndReturnSetTheFlagsBeforeLoading) {
  struct Case {
    const char* op;
    int scene;
    bool freshRecord;
  } cases[] = {{"ReplayGame", 2, true}, {"BackToMainMenu", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // Each case gets a new world, so the scene change of the first cannot carry over into the
    // second.
    makeWorld().loadSceneNow(2);
    runFrames(1);
    // The level scene has no menu of its own. This one has no panels or loading screen assigned,
    // so both operations must work without them.
    world->createObject("LevelMenu")->addComponent<MainMenu>();
    runFrames(1);
    // 99 is a marker no fresh record holds: a replay must bring it down to 4 or less, while going
    // back to the menu must leave it alone.
    GlobalControl::Instance->CoinQuantity = 99;
    GameController::isBossOn = true;
    GameController::isInputEnabled = false;
    ASSERT_TRUE(world->findByName("LevelMenu")->getComponent<MainMenu>()->callOperation(c.op));
    // Checked before the next frame, so the flags must be set by the operation itself and not by
    // the scene that follows.
    EXPECT_FALSE(GameController::isBossOn);
    EXPECT_TRUE(GameController::isInputEnabled);
    if (c.freshRecord) EXPECT_LE(GlobalControl::Instance->CoinQuantity, 4);
    else EXPECT_EQ(GlobalControl::Instance->CoinQuantity, 99);
    EXPECT_TRUE(world->sceneLoadPending());
    runFrames(1);
    EXPECT_EQ(world->sceneIndex(), c.scene);
    // Replay goes from scene 2 to scene 2, so the index alone cannot show a reload. The object
    // added by hand being gone does.
    EXPECT_EQ(world->findByName("LevelMenu"), nullptr) << "a fresh scene";
  }
}

// Every way into a run or back to the menu ends a boss fight that was on, so no boss of the
// next scene fires before the player has entered its arena.
TEST_F(MainMenuTest, EveryWayInOrOutClearsTheBossFight) {
  struct Case {
    const char* what;
    // Each entry adds its own component type but returns the common base, so one loop can call all
    // the operations by name.
    std::function<host::Component*(host::SceneObject&)> add;
    const char* op;
  } cases[] = {
      {"start", [](host::SceneObject& o) { return o.addComponent<MenuUI>(); }, "StartGame"},
      {"menu's way back", [](host::SceneObject& o) { return o.addComponent<MenuUI>(); }, "BackToMainMenu"},
      {"pause menu", [](host::SceneObject& o) { return o.addComponent<PauseMenu>(); }, "LoadMainMenu"},
      {"canvas's way back", [](host::SceneObject& o) { return o.addComponent<CanvasSP>(); }, "BackMainMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeWorld().loadSceneNow(2);
    runFrames(1);
    host::Component* comp = c.add(*world->createObject("Caller"));
    runFrames(1);
    // Set after the component's first frame, so only the operation called next can be what clears
    // it.
    GameController::isBossOn = true;
    ASSERT_TRUE(comp->callOperation(c.op));
    EXPECT_FALSE(GameController::isBossOn);
    EXPECT_TRUE(world->sceneLoadPending());
  }
}

TEST_F(MainMenuTest, QuitAsksTheApplicationToEnd) {
  // The quit request belongs to the whole program, not to the world. It is cleared before the test
  // so an older request cannot count, and afterwards so it does not reach later tests.
  host::Application::reset();
  EXPECT_FALSE(host::Application::quitRequested());
  EXPECT_TRUE(menu->callOperation("QuitGame"));
  EXPECT_TRUE(host::Application::quitRequested());
  host::Application::reset();
}

TEST_F(MainMenuTest, OnlyWellFormedLoadCallsAreOperations) {
  // In turn: no brackets, no number, not a number, no closing bracket, and text after the closing
  // bracket. Each must be refused as a whole, without loading the 2 that some of them contain.
  for (const char* bad : {"LoadLevel", "LoadLevel()", "LoadLevel(x)", "LoadLevel(2", "LoadLevel(2)x"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(menu->callOperation(bad));
  }
  EXPECT_FALSE(menu->loading());
}

TEST(AsyncSceneLoad, WalksNestedTemplatesAndReportsUpToNinetyPercent) {
  // No fixture is used here, so the test clears the shared state and builds the registry, content
  // and world itself.
  resetClassWideState();
  host::ComponentRegistry registry;
  registerGameComponents(registry);
  host::Content content(registry);
  host::ContentErrors errors;
  content.addTemplateText("templates/pair.json", R"({"name": "Pair", "children": [{"name": "A"}, {"name": "B"}]})",
                          errors);
  content.addSceneText("scenes/00.json", R"({"buildIndex": 0, "name": "Here", "objects": []})", errors);
  content.addSceneText("scenes/03.json", R"({"buildIndex": 3, "name": "There", "objects": [
    {"name": "One"}, {"template": "templates/pair.json"}, {"name": "Two", "children": [{"name": "Three"}]}]})",
                       errors);
  content.finish(errors);
  ASSERT_TRUE(errors.empty()) << errors.messages().front();
  host::World world(&content);
  world.loadSceneNow(0);

  // Two nodes per step: the six nodes take three steps, each adding 2/6 of 0.9, which gives 0.3,
  // 0.6 and 0.9. The fourth step only asks for activation, so 0.9 appears twice in the expected
  // list.
  host::AsyncSceneLoad load(world, 3, 2);
  EXPECT_EQ(load.nodesTotal(), 6u) << "One, Pair with A and B, Two with Three";
  std::vector<float> seen{load.progress()};
  while (!load.activated()) {
    load.advance();
    seen.push_back(load.progress());
  }
  const std::vector<float> expected{0, 0.3f, 0.6f, 0.9f, 0.9f};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-6) << i;
  EXPECT_FALSE(load.done()) << "the World builds it at the end of the frame";
  EXPECT_EQ(world.sceneIndex(), 0);
  host::HeadlessRunner(world, nullptr).runFrames(1);
  EXPECT_TRUE(load.done());
  EXPECT_EQ(load.progress(), 1);
  EXPECT_EQ(world.sceneName(), "There");

  // A load of an unknown scene counts as done as well as failed, so a caller waiting for done()
  // does not wait forever, and advancing it must not request a scene.
  host::AsyncSceneLoad missing(world, 42);
  EXPECT_TRUE(missing.failed());
  EXPECT_TRUE(missing.done());
  missing.advance();
  EXPECT_FALSE(world.sceneLoadPending());
}

}  // namespace
