// The game's action set: every binding of the definition, the schemes, the typed view and
// SetCallbacks.
#include "player/player_input_actions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/input.h"

namespace {

// Runs the game's action set against a bare host::Input, with no world around it. The tests that
// send input enable the GamePlay map, write control values by path, then call this helper:
// updateAll turns the values into callbacks and readable action values, and endFrame closes the
// frame after that. Input has to be written before the call to count in that frame. The other
// tests read the definition directly: names, order, types and schemes. Each test builds its own
// PlayerInputActions, so enabled maps, masks and handlers do not carry over between tests.
void frame(host::Input& input) {
  host::InputActions::updateAll(input);
  input.endFrame();
}

TEST(PlayerInputActions, EveryButtonBindingReachesItsAction) {
  struct Case {
    const char* control;
    const char* action;
  } cases[] = {
      {"<Keyboard>/space", "Jump"},
      {"<Keyboard>/k", "Jump"},
      {"<XInputController>/buttonSouth", "Jump"},
      {"<DualShockGamepad>/buttonSouth", "Jump"},
      {"<Keyboard>/j", "Attack"},
      {"<XInputController>/buttonWest", "Attack"},
      {"<DualShockGamepad>/buttonWest", "Attack"},
      {"<Keyboard>/u", "UseBomb"},
      {"<XInputController>/buttonEast", "UseBomb"},
      {"<DualShockGamepad>/buttonEast", "UseBomb"},
      {"<Keyboard>/i", "UseKey"},
      {"<XInputController>/buttonNorth", "UseKey"},
      {"<DualShockGamepad>/buttonNorth", "UseKey"},
      {"<Keyboard>/o", "UseItem"},
      {"<XInputController>/rightTrigger", "UseItem"},
      {"<DualShockGamepad>/rightTrigger", "UseItem"},
      {"<Keyboard>/l", "UseShield"},
      {"<XInputController>/leftTrigger", "UseShield"},
      {"<DualShockGamepad>/leftTrigger", "UseShield"},
      {"<Keyboard>/tab", "LookMap"},
      {"<XInputController>/select", "LookMap"},
      {"<DualShockGamepad>/select", "LookMap"},
      {"<DualShockGamepad>/touchpadButton", "LookMap"},
      {"<Keyboard>/escape", "PauseMenu"},
      {"<XInputController>/start", "PauseMenu"},
      {"<DualShockGamepad>/start", "PauseMenu"},
      {"<Touchscreen>/press", "TouchPress"},
  };
  // One action set and one Input serve all the cases, so each case has to leave its control
  // released for the next.
  PlayerInputActions actions;
  std::vector<std::string> performed;
  // Listens on all the actions, not just the expected one, so a control that also sets off a
  // second action gives a two-entry list and fails. The pointer is captured by value because it
  // changes with each turn of the loop.
  for (host::InputAction* a : actions.actions())
    a->performed.add([&performed, a](const host::InputCallbackContext&) { performed.push_back(a->name()); });
  actions.GamePlay().Enable();
  host::Input input;
  for (const auto& c : cases) {
    input.press(c.control);
    frame(input);
    EXPECT_EQ(performed, std::vector<std::string>{c.action}) << c.control;
    // Cleared before the release, not after it: an action that performed again on letting go would
    // stay in the list and fail the next case.
    performed.clear();
    input.release(c.control);
    // The release needs a frame of its own so that the action sees it. Space and k both drive
    // Jump, and without this frame k would go down with Jump still held by space.
    frame(input);
  }
}

TEST(PlayerInputActions, EveryMoveBindingGivesUpAndRight) {
  struct Case {
    std::vector<const char*> controls;  // pressed, or set to 1 when they end in /x or /y
  } cases[] = {
      {{"<Keyboard>/w", "<Keyboard>/d"}},
      {{"<Keyboard>/upArrow", "<Keyboard>/rightArrow"}},
      {{"<Gamepad>/leftStick/x", "<Gamepad>/leftStick/y"}},
      {{"<XInputController>/leftStick/x", "<XInputController>/leftStick/y"}},
      {{"<XInputController>/dpad/up", "<XInputController>/dpad/right"}},
      {{"<DualShockGamepad>/leftStick/x", "<DualShockGamepad>/leftStick/y"}},
      {{"<DualShockGamepad>/dpad/up", "<DualShockGamepad>/dpad/right"}},
  };
  PlayerInputActions actions;
  actions.GamePlay().Enable();
  host::InputAction& move = actions.GamePlay().Move();
  host::Input input;
  for (const auto& c : cases) {
    // Setting 1 serves for keys and axes alike, so one loop covers both kinds of row; the order
    // within a row does not matter.
    for (const char* control : c.controls) input.setValue(control, 1);
    frame(input);
    host::Vec2 v = move.readValue<host::Vec2>();
    // A bound of 0.5 rather than an exact value: a diagonal scaled to length 1 gives about 0.707
    // on each axis and an unscaled one gives 1, and both pass.
    EXPECT_GT(v.x, 0.5f) << c.controls[0];
    EXPECT_GT(v.y, 0.5f) << c.controls[0];
    for (const char* control : c.controls) input.setValue(control, 0);
    frame(input);
    // Back to exactly zero before the next row, so that a value left over from one binding cannot
    // pass for the next.
    EXPECT_EQ(move.readValue<host::Vec2>(), (host::Vec2{0, 0})) << c.controls[0];
  }
}

// An XInput pad writes its stick under both its own kind and "<Gamepad>"; the touch
// layout's on-screen stick writes only "<Gamepad>".
TEST(PlayerInputActions, GamepadLeftStickIsReachedByAPadAndByTheOnScreenStick) {
  PlayerInputActions actions;
  actions.GamePlay().Enable();
  host::InputAction& move = actions.GamePlay().Move();
  host::Input input;

  struct Case {
    const char* name;
    std::vector<const char*> writes;
    // nullopt lets all bindings through. With "XboxGamePad" the write under "<Gamepad>" alone no
    // longer moves the action, hence the zero in the last case.
    std::optional<std::string> mask;
    // The axes differ in size and sign, so swapped or flipped axes show up. The pad writes the
    // same value under two paths and still reads {0.25, -0.5}, not the sum {0.5, -1}.
    host::Vec2 expected;
  } cases[] = {
      {"xinput pad", {"<Gamepad>/leftStick", "<XInputController>/leftStick"}, std::nullopt, {0.25f, -0.5f}},
      {"on-screen stick", {"<Gamepad>/leftStick"}, std::nullopt, {0.25f, -0.5f}},
      {"xinput pad, Xbox scheme", {"<Gamepad>/leftStick", "<XInputController>/leftStick"}, "XboxGamePad",
       {0.25f, -0.5f}},
      {"on-screen stick, Xbox scheme", {"<Gamepad>/leftStick"}, "XboxGamePad", {0, 0}},
  };
  for (const auto& c : cases) {
    // Set for every case, nullopt included, and before the frame that reads the stick.
    actions.bindingMask(c.mask);
    for (const char* stick : c.writes) {
      input.setValue(std::string(stick) + "/x", 0.25f);
      input.setValue(std::string(stick) + "/y", -0.5f);
    }
    frame(input);
    EXPECT_EQ(move.readValue<host::Vec2>(), c.expected) << c.name;
    for (const char* stick : c.writes) {
      input.setValue(std::string(stick) + "/x", 0);
      input.setValue(std::string(stick) + "/y", 0);
    }
    frame(input);
  }
}

TEST(PlayerInputActions, SchemesAreFoundByNameOnFirstUse) {
  PlayerInputActions actions;
  // -1 means not looked up yet. This has to be read before the table below, whose initialisers
  // call the scheme getters and so fill the indices.
  EXPECT_EQ(actions.m_KeyboardSchemeIndex, -1);
  struct Case {
    // A reference, not a copy: the last check of the loop compares addresses.
    const host::InputControlScheme& scheme;
    const int32_t& index;
    const char* name;
    const char* device;
  } cases[] = {
      {actions.KeyboardScheme(), actions.m_KeyboardSchemeIndex, "Keyboard", "<Keyboard>"},
      {actions.XboxGamePadScheme(), actions.m_XboxGamePadSchemeIndex, "XboxGamePad", "<XInputController>"},
      {actions.PS4GamePadScheme(), actions.m_PS4GamePadSchemeIndex, "PS4GamePad", "<DualShockGamepad>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.scheme.name, c.name);
    EXPECT_EQ(c.scheme.bindingGroup, c.name);
    // ASSERT rather than EXPECT, because the next lines index devices[0].
    ASSERT_EQ(c.scheme.devices.size(), 1u);
    EXPECT_EQ(c.scheme.devices[0].path, c.device);
    EXPECT_FALSE(c.scheme.devices[0].optional);
    // The cached index has to lead to the very object the getter returned, not to an equal one
    // elsewhere.
    EXPECT_EQ(&actions.controlSchemes()[size_t(c.index)], &c.scheme);
  }
}

TEST(PlayerInputActions, TheDefinitionListsElevenActionsInOrder) {
  PlayerInputActions actions;
  std::vector<std::string> names;
  for (host::InputAction* a : actions.actions()) names.push_back(a->name());
  // Comparing whole vectors pins the count and the order as well as the names, so adding or moving
  // an action means changing this list too.
  EXPECT_EQ(names, (std::vector<std::string>{"Move", "Jump", "Attack", "UseBomb", "UseKey", "UseItem", "UseShield",
                                             "LookMap", "PauseMenu", "TouchPress", "TouchPosition"}));
  GamePlayActions g = actions.GamePlay();
  EXPECT_EQ(g.Move().type(), host::InputActionType::Value);
  EXPECT_EQ(g.Jump().type(), host::InputActionType::Button);
  EXPECT_EQ(g.TouchPosition().type(), host::InputActionType::PassThrough);
  // The view hands out the set's own map, by Get() and by the implicit conversion below.
  EXPECT_EQ(&g.Get(), actions.m_GamePlay);
  host::InputActionMap& map = g;
  EXPECT_EQ(map.name(), "GamePlay");
  EXPECT_TRUE(actions.Contains(g.LookMap()));
  EXPECT_FALSE(g.enabled());
  g.Enable();
  EXPECT_TRUE(g.enabled());
  // Disabled through the whole set but read through the view: g reports the map's state and keeps
  // none of its own.
  actions.Disable();
  EXPECT_FALSE(g.enabled());
}

// Handler that writes each callback down as "Action phase", such as "Attack started", so a test
// can compare the whole sequence, order included.
class Recorder : public IGamePlayActions {
 public:
  std::vector<std::string> calls;
  void note(const char* what, const host::InputCallbackContext& c) {
    // Any phase other than Started and Performed is written as "cancelled".
    const char* phase = c.phase() == host::InputActionPhase::Started     ? "started"
                        : c.phase() == host::InputActionPhase::Performed ? "performed"
                                                                          : "cancelled";
    calls.push_back(std::string(what) + " " + phase);
  }
  void OnMove(const host::InputCallbackContext& c) override { note("Move", c); }
  void OnJump(const host::InputCallbackContext& c) override { note("Jump", c); }
  void OnAttack(const host::InputCallbackContext& c) override { note("Attack", c); }
  void OnUseBomb(const host::InputCallbackContext& c) override { note("UseBomb", c); }
  void OnUseKey(const host::InputCallbackContext& c) override { note("UseKey", c); }
  void OnUseItem(const host::InputCallbackContext& c) override { note("UseItem", c); }
  void OnUseShield(const host::InputCallbackContext& c) override { note("UseShield", c); }
  void OnLookMap(const host::InputCallbackContext& c) override { note("LookMap", c); }
  void OnPauseMenu(const host::InputCallbackContext& c) override { note("PauseMenu", c); }
  void OnTouchPress(const host::InputCallbackContext& c) override { note("TouchPress", c); }
  void OnTouchPosition(const host::InputCallbackContext& c) override { note("TouchPosition", c); }
};

TEST(PlayerInputActions, SetCallbacksReplacesThePreviousHandlers) {
  PlayerInputActions actions;
  Recorder first, second;
  GamePlayActions g = actions.GamePlay();
  g.SetCallbacks(&first);
  g.Enable();
  host::Input input;
  input.press("<Keyboard>/j");
  frame(input);
  input.release("<Keyboard>/j");
  frame(input);
  // The press gives started and performed within one frame; the release gives cancelled in the
  // next.
  EXPECT_EQ(first.calls, (std::vector<std::string>{"Attack started", "Attack performed", "Attack cancelled"}));

  // Swapped while the map stays enabled. The next press has to reach only the second recorder, so
  // the first stays at its three entries.
  g.SetCallbacks(&second);
  EXPECT_EQ(actions.m_GamePlayActionsCallbackInterface, &second);
  input.press("<Keyboard>/u");
  frame(input);
  EXPECT_EQ(first.calls.size(), 3u);
  EXPECT_EQ(second.calls, (std::vector<std::string>{"UseBomb started", "UseBomb performed"}));

  // Detached with u still held down: the release that follows would otherwise add a third entry,
  // "UseBomb cancelled".
  g.SetCallbacks(nullptr);
  input.release("<Keyboard>/u");
  frame(input);
  EXPECT_EQ(second.calls.size(), 2u);
  // Looks at the event lists themselves, so a handler left attached is caught even if it would do
  // nothing when called.
  for (host::InputAction* a : actions.actions())
    EXPECT_EQ(a->started.size() + a->performed.size() + a->cancelled.size(), 0u) << a->name();
}

}  // namespace
