// The player's own bindings: a change reaches every live action set at once, a key another
// action had is swapped rather than doubled, reset puts the defaults back, the bindings are
// stored beside the other settings and read back, and a corrupt entry falls back to its
// default with a log line. The controls page listens for the new key, and Escape cancels.
#include "player/control_bindings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/log.h"
#include "host/settings.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_focus.h"
#include "menus/controls_menu.h"
#include "player/control_names.h"
#include "player/player_input_actions.h"
#include "support/game_fixture.h"
#include "../menus/temp_settings.h"

namespace {

bool logged(const std::string& part) {
  for (const std::string& l : host::Log::lines())
    if (l.find(part) != std::string::npos) return true;
  return false;
}

class ControlBindingsTest : public GameFixture {
 protected:
  std::string control(const char* slot) { return ControlBindings::find(slot)->control; }
  // Taps a control and gives the number of times the action was performed.
  int performs(PlayerInputActions& a, host::InputAction& action, const std::string& path) {
    int n = 0;
    auto id = action.performed.add([&](const host::InputCallbackContext&) { ++n; });
    host::Input in;
    in.press(path);
    host::InputActions::updateAll(in);
    in.endFrame();
    in.release(path);
    host::InputActions::updateAll(in);
    action.performed.remove(id);
    (void)a;
    return n;
  }
  TempSettings settings;
};

TEST_F(ControlBindingsTest, AChangeReachesLiveActionSetsAndSwapsAKeyInUse) {
  PlayerInputActions a;
  a.GamePlay().Enable();
  ASSERT_EQ(performs(a, a.GamePlay().Attack(), "<Keyboard>/j"), 1);
  bool ok = false;
  EXPECT_EQ(ControlBindings::rebind("Attack.key1", "k", &ok), "Jump.key2") << "K was Jump's second key";
  EXPECT_TRUE(ok);
  EXPECT_EQ(control("Attack.key1"), "k");
  EXPECT_EQ(control("Jump.key2"), "j") << "swapped, not doubled";
  EXPECT_EQ(performs(a, a.GamePlay().Attack(), "<Keyboard>/k"), 1);
  EXPECT_EQ(performs(a, a.GamePlay().Attack(), "<Keyboard>/j"), 0);
  EXPECT_EQ(performs(a, a.GamePlay().Jump(), "<Keyboard>/j"), 1);
  EXPECT_EQ(performs(a, a.GamePlay().Jump(), "<Keyboard>/k"), 0);
  EXPECT_EQ(ControlNames::forAction("Attack", "Keyboard"), "K") << "prompts follow";

  // A move key of a composite, and a pad button on every kind of pad at once.
  ControlBindings::rebind("Move.up.key1", "i");
  EXPECT_EQ(control("UseKey.key1"), "w");
  EXPECT_EQ(ControlBindings::rebind("Jump.pad", "buttonNorth"), "UseKey.pad");
  for (const char* pad : {"<Gamepad>/", "<XInputController>/", "<DualShockGamepad>/"}) {
    EXPECT_EQ(performs(a, a.GamePlay().Jump(), std::string(pad) + "buttonNorth"), 1) << pad;
    EXPECT_EQ(performs(a, a.GamePlay().UseKey(), std::string(pad) + "buttonSouth"), 1) << pad;
  }

  // What no slot may take.
  ControlBindings::rebind("Attack.key1", "escape", &ok);
  EXPECT_FALSE(ok) << "Escape cancels and stays the pause key";
  ControlBindings::rebind("PauseMenu.key1", "p", &ok);
  EXPECT_FALSE(ok);
  ControlBindings::rebind("Jump.pad", "dpad/up", &ok);
  EXPECT_FALSE(ok) << "the d-pad moves";
  EXPECT_EQ(control("Attack.key1"), "k");
}

TEST_F(ControlBindingsTest, StoredReadBackAndResetToDefaults) {
  ControlBindings::rebind("Attack.key1", "space");
  ControlBindings::rebind("UseBomb.pad", "leftShoulder");
  ControlBindings::useDefaults();
  EXPECT_EQ(control("Attack.key1"), "j");
  host::Settings::useSharedFile(settings.path());  // as at the next start
  ControlBindings::loadStored();
  EXPECT_EQ(control("Attack.key1"), "space");
  EXPECT_EQ(control("Jump.key1"), "j");
  EXPECT_EQ(control("UseBomb.pad"), "leftShoulder");

  ControlBindings::resetToDefaults();
  EXPECT_EQ(control("Attack.key1"), "j");
  EXPECT_EQ(control("Jump.key1"), "space");
  EXPECT_EQ(control("UseBomb.pad"), "buttonEast");
  host::Settings::useSharedFile(settings.path());
  EXPECT_FALSE(host::Settings::shared().hasKey("binding.Attack.key1")) << "nothing left to restore";
  ControlBindings::loadStored();
  EXPECT_EQ(control("Attack.key1"), "j");
}

TEST_F(ControlBindingsTest, ACorruptEntryFallsBackToItsDefaultAndSaysSo) {
  {
    std::ofstream f(settings.path());
    f << "{\n  \"musicVolume\": 0.4,\n  \"binding.Attack.key1\": \"noSuchKey\",\n  \"binding.Jump.pad\": 3,\n"
         "  \"binding.UseItem.key1\": \"p\",\n  \"binding.UseKey.pad\": \"dpad\"\n}\n";
  }
  host::Settings::useSharedFile(settings.path());
  ControlBindings::loadStored();
  EXPECT_EQ(control("Attack.key1"), "j");
  EXPECT_EQ(control("Jump.pad"), "buttonSouth");
  EXPECT_EQ(control("UseKey.pad"), "buttonNorth");
  EXPECT_EQ(control("UseItem.key1"), "p") << "the sound entries still count";
  EXPECT_TRUE(logged("settings.json:3: binding.Attack.key1: \"noSuchKey\" is no key a binding can have; the default \"j\" is used"));
  EXPECT_TRUE(logged("settings.json:4: binding.Jump.pad: expected the name of a pad button; the default \"buttonSouth\" is used"));
  EXPECT_TRUE(logged("binding.UseKey.pad: \"dpad\" is no pad button"));
}

// The page: choosing a cell listens, the next key becomes the binding (the press that chose
// the cell does not count), Escape cancels and leaves the page open, the menus' navigation
// stands aside meanwhile.
TEST_F(ControlBindingsTest, ThePageListensForTheNewKeyAndEscapeCancels) {
  addTemplate("templates/ui/controls_panel.json", [] {
    std::ifstream in(GRIDKEEP_SOURCE_CONTENT "/templates/ui/controls_panel.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  addScene("scenes/00.json", R"({"buildIndex": 0, "name": "Menu", "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"template": "templates/ui/controls_panel.json"}]}]})");
  finish();
  makeWorld().loadSceneNow(0);
  host::SceneObject* panel = world->findByName("Canvas")->findChild("ControlsPanel");
  ASSERT_NE(panel, nullptr);
  auto* menu = panel->getComponent<ControlsMenu>();
  menu->Open();
  runFrames(1);
  host::SceneObject* cell = panel->findChild("AttackKey1");
  ASSERT_EQ(host::UiFocus::current().selected(), panel->findChild("MoveupKey1"));
  host::UiFocus::current().select(cell->handle());
  host::Input& in = world->input();
  auto tap = [&](const char* c) {
    in.press(c);
    runFrames(1);
    in.release(c);
    runFrames(1);
  };
  tap("<Keyboard>/enter");
  EXPECT_EQ(menu->listeningFor(), "Attack.key1");
  tap("<Keyboard>/downArrow");
  EXPECT_EQ(control("Attack.key1"), "downArrow") << "an arrow is a key like any other";
  EXPECT_EQ(control("Move.down.key2"), "j");
  EXPECT_EQ(host::UiFocus::current().selected(), cell) << "the arrow did not move the focus";
  tap("<Keyboard>/enter");
  tap("<Keyboard>/escape");
  EXPECT_EQ(menu->listeningFor(), "");
  EXPECT_EQ(control("Attack.key1"), "downArrow") << "cancelled";
  EXPECT_TRUE(panel->activeSelf()) << "Escape cancelled the listening, not the page";
  tap("<Keyboard>/escape");
  EXPECT_FALSE(panel->activeSelf()) << "now it leaves the page";
}

}  // namespace
