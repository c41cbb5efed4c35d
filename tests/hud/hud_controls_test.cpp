// The HUD's labels on the game's own first level: the bars say what they are, and under the
// weapon, shield and item slots (and beside the bombs) stands the key that works each, taken
// from the real bindings: the keyboard's, or the pad's once the player presses on a pad;
// all of it in the language of the moment.
#include <gtest/gtest.h>

#include <string>

#include "host/display.h"
#include "host/render/on_screen_stick.h"
#include "host/scene_object.h"
#include "host/strings.h"
#include "host/ui/ui_text.h"
#include "host/render/button_glyphs.h"
#include "hud/control_hint.h"
#include "player/control_names.h"
#include "support/game_fixture.h"
#include "support/real_level.h"

namespace {

class HudControls : public RealLevel {
 protected:
  std::string text(std::string_view path) {
    for (host::SceneObject* o : world->allObjects())
      if (!o->parentObject() && o->name() == "HUD")
        if (host::SceneObject* at = o->findPath(path))
          if (auto* t = at->getComponent<host::UiText>()) return t->text;
    ADD_FAILURE() << "no text at HUD/" << path;
    return "";
  }
  // The four key labels: weapon, shield, item, bombs.
  std::string keys() {
    return text("WeaponKey/Label") + " " + text("ShieldKey/Label") + " " + text("ItemKey/Label") + " " +
           text("BombKey/Label");
  }
  void padPress(const char* kind, const char* control) {
    world->input().setValue(std::string("<Gamepad>/") + control, 1);
    world->input().setValue(std::string("<") + kind + ">/" + control, 1);
    runFrames(1);
    world->input().setValue(std::string("<Gamepad>/") + control, 0);
    world->input().setValue(std::string("<") + kind + ">/" + control, 0);
    runFrames(1);
  }
};

TEST_F(HudControls, KeyLabelsFollowTheDeviceInUseAndTheBarLabelsTheLanguage) {
  load(2, 1);
  EXPECT_EQ(text("HealthLabel"), "HP");
  EXPECT_EQ(text("MagicLabel"), "MP");
  EXPECT_EQ(keys(), "J L O U");

  using host::utf8;
  padPress("XInputController", "buttonSouth");
  EXPECT_EQ(keys(), utf8(host::kGlyphXboxX) + " LT RT " + utf8(host::kGlyphXboxB));
  padPress("DualShockGamepad", "buttonSouth");
  EXPECT_EQ(keys(), utf8(host::kGlyphSquare) + " L2 R2 " + utf8(host::kGlyphCircle));
  world->input().press("<Keyboard>/d");
  world->input().release("<Keyboard>/d");
  runFrames(1);
  world->input().setValue("<Gamepad>/buttonSouth", 1);  // a pad of no known make writes only this
  runFrames(1);
  world->input().setValue("<Gamepad>/buttonSouth", 0);
  EXPECT_EQ(keys(), utf8(host::kGlyphXboxX) + " LT RT " + utf8(host::kGlyphXboxB))
      << "a pad of another make is named like an Xbox pad";
  world->input().press("<Keyboard>/a");
  runFrames(1);
  EXPECT_EQ(keys(), "J L O U") << "a key press brings the keyboard's names back";

  host::Strings::setLanguage(host::Language::Chinese);
  runFrames(1);
  EXPECT_EQ(text("HealthLabel"), "生命");
  EXPECT_EQ(text("MagicLabel"), "魔力");
  EXPECT_EQ(keys(), "J L O U");
  host::Strings::setLanguage(host::Language::English);
  runFrames(1);
  EXPECT_EQ(text("MagicLabel"), "MP");
}

// The names come from the bindings: a change there shows without touching the HUD.
TEST_F(GameFixture, ControlNamesNameTheFirstBindingOfTheScheme) {
  finish();
  EXPECT_EQ(ControlNames::forAction("Attack", "Keyboard"), "J");
  EXPECT_EQ(ControlNames::forAction("UseShield", "XboxGamePad"), "LT");
  EXPECT_EQ(ControlNames::forAction("UseShield", "PS4GamePad"), "L2");
  EXPECT_EQ(ControlNames::forAction("Jump", "Keyboard"), "Space") << "the first of two";
  EXPECT_EQ(ControlNames::forAction("Jump", "Gamepad"), host::utf8(host::kGlyphXboxA));
  EXPECT_EQ(ControlNames::forAction("Move", "Keyboard"), "WASD") << "the first set of four keys";
  EXPECT_EQ(ControlNames::forAction("NoSuchAction", "Keyboard"), "");
  EXPECT_EQ(ControlNames::schemeFor("DualShockGamepad"), "PS4GamePad");
  EXPECT_EQ(ControlNames::schemeFor("Gamepad"), "Gamepad");
  EXPECT_EQ(ControlNames::schemeFor("Keyboard"), "Keyboard");
}

// The touch layout's stick writes the pad's stick, yet a finger on the screen must not turn
// the key caps into pad buttons.
TEST_F(GameFixture, TheOnScreenStickLeavesTheKeyCapsAlone) {
  const host::DisplayMode saved = host::Display::current();
  host::Display::setCurrent({1280, 720, false});
  addScene("scenes/01_test.json", R"({"buildIndex": 1, "name": "Test", "objects": [
    {"name": "Stick", "position": [200, 200, 0], "components": [{"type": "OnScreenStick", "radius": 64}]},
    {"name": "Cap", "components": [{"type": "UiText"}, {"type": "ControlHint", "action": "Attack"}]}]})");
  finish();
  makeWorld().loadSceneNow(1);
  host::Input& in = world->input();
  in.press("<Keyboard>/j");
  runFrames(1);
  auto* stick = world->findByName("Stick")->getComponent<host::OnScreenStick>();
  const host::Vec2 centre = stick->centreOnScreen();
  in.setValue("<Touchscreen>/position/x", centre.x + 50 * host::OnScreenStick::screenPerReference());
  in.setValue("<Touchscreen>/position/y", centre.y);
  in.press("<Touchscreen>/press");
  runFrames(3);
  ASSERT_TRUE(stick->dragging());
  EXPECT_GT(in.value("<Gamepad>/leftStick/x"), 0.5f) << "the stick is pushed";
  EXPECT_EQ(in.lastPressDevice(), "Keyboard");
  EXPECT_EQ(world->findByName("Cap")->getComponent<host::UiText>()->text, "J");
  host::Display::setCurrent(saved);
}

}  // namespace
