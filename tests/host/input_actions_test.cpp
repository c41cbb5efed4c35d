// Input actions: phases of buttons, value actions and pass-through actions, composites,
// enabling, independent instances, binding masks and definition faults.
#include "host/input_actions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/input.h"

namespace {

// Drives actions parsed from this JSON with simulated device input and checks which callbacks fire
// and with what values. A test makes an asset, attaches a PhaseLog, enables the asset or one map,
// changes controls on the shared Input and calls frame. updateAll is given only the Input and
// finds the live assets itself, so two assets in one test both hear a press. The leftStick binding
// has no group, and the scheme Pad names no bindingGroup; later tests depend on both.
constexpr const char* kDefinition = R"({
  "name": "Test",
  "maps": [
    {"name": "Play",
     "actions": [
       {"name": "Move", "type": "value", "expectedControlType": "Vector2"},
       {"name": "Jump", "type": "button"},
       {"name": "Point", "type": "passThrough", "expectedControlType": "Vector2"}
     ],
     "bindings": [
       {"action": "Move", "path": "<Gamepad>/leftStick"},
       {"action": "Move", "name": "WASD", "composite": "2DVector", "parts": [
         {"part": "up", "path": "<Keyboard>/w", "groups": "Keys"},
         {"part": "down", "path": "<Keyboard>/s", "groups": "Keys"},
         {"part": "left", "path": "<Keyboard>/a", "groups": "Keys"},
         {"part": "right", "path": "<Keyboard>/d", "groups": "Keys"}]},
       {"action": "Jump", "path": "<Keyboard>/space", "groups": "Keys"},
       {"action": "Jump", "path": "<XInputController>/rightTrigger", "groups": "Pad"},
       {"action": "Point", "path": "<Touchscreen>/position"}
     ]},
    {"name": "Menu",
     "actions": [{"name": "Back", "type": "button"}],
     "bindings": [{"action": "Back", "path": "<Keyboard>/escape", "groups": "Keys"}]}
  ],
  "controlSchemes": [
    {"name": "Keyboard", "bindingGroup": "Keys", "devices": [{"path": "<Keyboard>"}]},
    {"name": "Pad", "devices": [{"path": "<XInputController>"}, {"path": "<Mouse>", "optional": true}]}
  ]
})";

// Every phase of one action as "phase x y".
struct PhaseLog {
  std::vector<std::string> lines;
  // The callbacks keep a pointer to this log, so it must not be moved or destroyed while the
  // action can still call them.
  void attach(host::InputAction& a) {
    auto log = [this](const char* phase) {
      return [this, phase](const host::InputCallbackContext& c) {
        // Reading every action as a Vec2 lets one format serve them all: a button's value lands in
        // x and y stays 0, as in "started 1.00 0.00".
        host::Vec2 v = c.readValue<host::Vec2>();
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s %.2f %.2f", phase, double(v.x), double(v.y));
        lines.emplace_back(buf);
      };
    };
    a.started.add(log("started"));
    a.performed.add(log("performed"));
    a.cancelled.add(log("cancelled"));
  }
  // Empties the log as it hands it over, so each check sees only the phases since the last take.
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

class InputActionsTest : public ::testing::Test {
 protected:
  // Each call parses the definition afresh, giving an independent asset whose actions stay
  // disabled until they are enabled.
  std::unique_ptr<host::InputActionAsset> make() {
    auto a = host::InputActionAsset::fromJson(kDefinition, "test.json");
    return a;
  }
  // One frame: the events of the frame, the update, then the frame's edges end.
  void frame() {
    // The update must come before endFrame, which ends the frame's press and release edges; the
    // other way round, a key pressed and released between two frames would go unheard.
    host::InputActions::updateAll(input);
    input.endFrame();
  }
  host::Input input;
};

TEST_F(InputActionsTest, ButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
  auto asset = make();
  // With true, a missing action throws instead of returning null, so the result can be
  // dereferenced at once.
  host::InputAction& jump = *asset->findAction("Play/Jump", true);
  PhaseLog log;
  log.attach(jump);
  asset->enable();
  frame();
  EXPECT_EQ(jump.phase(), host::InputActionPhase::Waiting);

  input.press("<Keyboard>/space");
  frame();
  EXPECT_EQ(log.take(), (Lines{"started 1.00 0.00", "performed 1.00 0.00"}));
  // The phase stays Performed while the button is held, though the callbacks fire only once, and
  // goes back to Waiting after the release.
  EXPECT_EQ(jump.phase(), host::InputActionPhase::Performed);
  frame();  // held
  EXPECT_TRUE(log.take().empty());
  input.release("<Keyboard>/space");
  frame();
  EXPECT_EQ(log.take(), (Lines{"cancelled 0.00 0.00"}));
  EXPECT_EQ(jump.phase(), host::InputActionPhase::Waiting);

  // An analog trigger presses at 0.5, not before.
  input.setValue("<XInputController>/rightTrigger", 0.4f);
  frame();
  EXPECT_TRUE(log.take().empty());
  // The value can be read below the press point, although no phase is reported for it.
  EXPECT_FLOAT_EQ(jump.readValue<float>(), 0.4f);
  input.setValue("<XInputController>/rightTrigger", 0.5f);
  frame();
  EXPECT_EQ(log.take(), (Lines{"started 0.50 0.00", "performed 0.50 0.00"}));
  input.setValue("<XInputController>/rightTrigger", 0.0f);
  frame();
  EXPECT_EQ(log.take(), (Lines{"cancelled 0.00 0.00"}));

  // A press and release inside one frame is not lost.
  input.press("<Keyboard>/space");
  input.release("<Keyboard>/space");
  frame();
  EXPECT_EQ(log.take(), (Lines{"started 1.00 0.00", "performed 1.00 0.00", "cancelled 0.00 0.00"}));
}

TEST_F(InputActionsTest, CompositeGivesDiagonalsAndCancelsToZero) {
  auto asset = make();
  host::InputAction& move = *asset->findAction("Move", true);
  PhaseLog log;
  log.attach(move);
  asset->enable();

  input.press("<Keyboard>/w");
  frame();
  EXPECT_EQ(log.take(), (Lines{"started 0.00 1.00", "performed 0.00 1.00"}));
  input.press("<Keyboard>/d");
  frame();
  // Up and right add to (1, 1), which is scaled to length 1: 1 / sqrt(2) is about 0.71. Since the
  // action is already under way, the change only performs again, without a second started.
  EXPECT_EQ(log.take(), (Lines{"performed 0.71 0.71"}));
  host::Vec2 diagonal = move.readValue<host::Vec2>();
  EXPECT_GT(diagonal.x, 0);
  EXPECT_GT(diagonal.y, 0);
  frame();  // unchanged: nothing
  EXPECT_TRUE(log.take().empty());
  input.release("<Keyboard>/w");
  frame();
  EXPECT_EQ(log.take(), (Lines{"performed 1.00 0.00"}));
  input.release("<Keyboard>/d");
  frame();
  // Only a return to zero cancels; letting go of one of two keys just changes the value.
  EXPECT_EQ(log.take(), (Lines{"cancelled 0.00 0.00"}));
  EXPECT_EQ(move.readValue<host::Vec2>(), (host::Vec2{0, 0}));

  // Opposite keys cancel each other out.
  input.press("<Keyboard>/a");
  input.press("<Keyboard>/d");
  frame();
  EXPECT_TRUE(log.take().empty());
}

TEST_F(InputActionsTest, LargestBindingDrivesTheValue) {
  auto asset = make();
  host::InputAction& move = *asset->findAction("Move", true);
  asset->enable();
  // The stick's length is 0.3 and the W key's is 1, so the key wins outright and the two are not
  // added. Once W is released the stick's value shows through.
  input.setValue("<Gamepad>/leftStick/x", -0.3f);
  input.press("<Keyboard>/w");
  frame();
  EXPECT_EQ(move.readValue<host::Vec2>(), (host::Vec2{0, 1}));
  input.release("<Keyboard>/w");
  frame();
  EXPECT_EQ(move.readValue<host::Vec2>(), (host::Vec2{-0.3f, 0}));
  // Reading a Vec2 action as a float gives its length, so x = -0.3 reads as 0.3, without the sign.
  EXPECT_FLOAT_EQ(move.readValue<float>(), 0.3f);
}

TEST_F(InputActionsTest, PassThroughPerformsOnEveryChange) {
  auto asset = make();
  host::InputAction& point = *asset->findAction("Point", true);
  PhaseLog log;
  log.attach(point);
  asset->enable();
  // Both axes change before the same update, so they make one callback, not two.
  input.setValue("<Touchscreen>/position/x", 120);
  input.setValue("<Touchscreen>/position/y", 40);
  frame();
  // Nothing has changed since the last frame, so this one adds no line: three frames give two
  // lines. A pass-through action has no started or cancelled here, even when a part returns to 0.
  frame();
  input.setValue("<Touchscreen>/position/y", 0);
  frame();
  EXPECT_EQ(log.take(), (Lines{"performed 120.00 40.00", "performed 120.00 0.00"}));
  EXPECT_EQ(point.readValue<host::Vec2>(), (host::Vec2{120, 0}));
}

TEST_F(InputActionsTest, DisabledMapHearsNothingAndAHeldButtonWaitsForANewPress) {
  auto asset = make();
  host::InputAction& jump = *asset->findAction("Jump", true);
  host::InputAction& back = *asset->findAction("Menu/Back", true);
  PhaseLog jumps, backs;
  jumps.attach(jump);
  backs.attach(back);
  // Enables one map only; Menu stays disabled, and its action reports the phase Disabled.
  asset->findActionMap("Play", true)->enable();

  input.press("<Keyboard>/escape");  // the Menu map is disabled
  frame();
  EXPECT_TRUE(backs.take().empty());
  EXPECT_EQ(back.phase(), host::InputActionPhase::Disabled);

  asset->disable();
  input.press("<Keyboard>/space");
  frame();
  EXPECT_TRUE(jumps.take().empty());
  // A disabled action reads 0 even though the Input still holds the key as pressed.
  EXPECT_EQ(jump.readValue<float>(), 0);

  // A button needs a fresh press after enabling, so the held key starts nothing until it has been
  // released and pressed again.
  asset->enable();  // space is still held
  frame();
  EXPECT_TRUE(jumps.take().empty());
  input.release("<Keyboard>/space");
  frame();
  input.press("<Keyboard>/space");
  frame();
  EXPECT_EQ(jumps.take(), (Lines{"started 1.00 0.00", "performed 1.00 0.00"}));
}

TEST_F(InputActionsTest, DisablingCancelsWhatIsInProgressAndEnablingPicksUpAHeldStick) {
  auto asset = make();
  host::InputAction& move = *asset->findAction("Move", true);
  PhaseLog log;
  log.attach(move);
  asset->enable();
  input.setValue("<Gamepad>/leftStick/x", 1);
  frame();
  // Drops the lines of the first push, so that the next check holds only what disable causes.
  log.take();
  asset->disable();
  // There is no frame call in between: disable itself sends cancelled, with the value already at
  // zero.
  EXPECT_EQ(log.take(), (Lines{"cancelled 0.00 0.00"}));
  asset->enable();
  frame();
  // Unlike a button, a value action starts from a control that is already held when it is enabled.
  EXPECT_EQ(log.take(), (Lines{"started 1.00 0.00", "performed 1.00 0.00"}));
}

// The first asset does not use up the press: each of the two counts it once in the same frame.
TEST_F(InputActionsTest, EveryInstanceGetsItsOwnCopyOfAPress) {
  auto first = make();
  auto second = make();
  int firstJumps = 0, secondJumps = 0;
  first->findAction("Jump", true)->performed.add([&](const host::InputCallbackContext&) { ++firstJumps; });
  second->findAction("Jump", true)->performed.add([&](const host::InputCallbackContext&) { ++secondJumps; });
  first->enable();
  second->enable();
  input.press("<Keyboard>/space");
  frame();
  EXPECT_EQ(firstJumps, 1);
  EXPECT_EQ(secondJumps, 1);
}

TEST_F(InputActionsTest, AnInstanceMayBeDestroyedOrAddedInsideItsOwnCallback) {
  auto doomed = make();
  auto survivor = make();
  std::unique_ptr<host::InputActionAsset> late;
  int survivorJumps = 0, doomedCalls = 0;
  host::InputAction& jump = *doomed->findAction("Jump", true);
  // started comes before performed in one update, so destroying the asset here must also stop the
  // performed call that would follow; doomedCalls therefore ends at 1. The jump reference dangles
  // from then on and must not be used again.
  jump.started.add([&](const host::InputCallbackContext&) {
    ++doomedCalls;
    doomed.reset();
    // Joins the live assets while the update is still going through them. It is never enabled, so
    // it hears nothing of this press.
    late = make();
  });
  jump.performed.add([&](const host::InputCallbackContext&) { ++doomedCalls; });
  survivor->findAction("Jump", true)->performed.add([&](const host::InputCallbackContext&) { ++survivorJumps; });
  doomed->enable();
  survivor->enable();
  size_t before = host::InputActions::liveCount();
  input.press("<Keyboard>/space");
  frame();
  EXPECT_EQ(doomedCalls, 1);
  EXPECT_EQ(survivorJumps, 1);
  // One asset went and one came, so the count is unchanged. Comparing with the earlier count
  // avoids assuming how many assets exist.
  EXPECT_EQ(host::InputActions::liveCount(), before);
}

TEST_F(InputActionsTest, BindingMaskAndDevicesPickTheBindingsInUse) {
  auto asset = make();
  host::InputAction& jump = *asset->findAction("Jump", true);
  host::InputAction& move = *asset->findAction("Move", true);
  asset->enable();
  // These three controls stay held through all the rows, so only the mask and the device list
  // decide the values. In the first row W, of length 1, beats the stick at 0.5.
  input.press("<Keyboard>/space");
  input.press("<Keyboard>/w");
  input.setValue("<Gamepad>/leftStick/x", 0.5f);

  struct Case {
    // No value means no restriction. The row for the device XInputController still expects the
    // stick's 0.5, so a <Gamepad> path also matches that more specific device.
    std::optional<std::string> mask;
    std::optional<std::vector<std::string>> devices;
    float jump;
    host::Vec2 move;
  } cases[] = {
      {std::nullopt, std::nullopt, 1, {0, 1}},
      {"Keys", std::nullopt, 1, {0, 1}},
      {"Pad", std::nullopt, 0, {0, 0}},  // the stick binding has no group
      {std::nullopt, std::vector<std::string>{"XInputController"}, 0, {0.5f, 0}},
      {std::nullopt, std::vector<std::string>{"Keyboard"}, 1, {0, 1}},
  };
  for (const auto& c : cases) {
    // Both settings are written for each row, so the empty ones clear what the row before had set.
    // The values are read after a frame.
    asset->setBindingMask(c.mask);
    asset->setDevices(c.devices);
    frame();
    EXPECT_FLOAT_EQ(jump.readValue<float>(), c.jump) << c.mask.value_or("-");
    EXPECT_EQ(move.readValue<host::Vec2>(), c.move) << c.mask.value_or("-");
  }
}

TEST_F(InputActionsTest, SchemesAndLookups) {
  auto asset = make();
  ASSERT_EQ(asset->controlSchemes().size(), 2u);
  EXPECT_EQ(asset->findControlSchemeIndex("Pad"), 1);
  EXPECT_EQ(asset->findControlSchemeIndex("Touch"), -1);
  const host::InputControlScheme& pad = asset->controlSchemes()[1];
  EXPECT_EQ(pad.bindingGroup, "Pad");  // defaults to the name
  ASSERT_EQ(pad.devices.size(), 2u);
  EXPECT_EQ(pad.devices[0].path, "<XInputController>");
  EXPECT_FALSE(pad.devices[0].optional);
  EXPECT_TRUE(pad.devices[1].optional);

  EXPECT_EQ(asset->actions().size(), 4u);
  // A bare name is looked up across the maps, while "Map/Action" looks only in the map it names,
  // so "Play/Back" finds nothing.
  EXPECT_EQ(asset->findAction("Back"), asset->findAction("Menu/Back"));
  EXPECT_EQ(asset->findAction("Play/Back"), nullptr);
  EXPECT_THROW(asset->findAction("Fly", true), host::InputDefinitionError);
  auto other = make();
  EXPECT_TRUE(asset->contains(*asset->findAction("Jump")));
  // Membership goes by the object, not by its name: the other asset's Jump comes from the same
  // definition and still does not belong.
  EXPECT_FALSE(asset->contains(*other->findAction("Jump")));
}

TEST(InputActionDefinition, FaultsNameSourceLineAndField) {
  auto wrap = [](const std::string& bindings) {
    return "{\"name\": \"T\", \"maps\": [{\"name\": \"M\",\n"
           "\"actions\": [{\"name\": \"A\", \"type\": \"button\"}, {\"name\": \"V\", \"expectedControlType\": "
           "\"Vector2\"}],\n\"bindings\": [\n" +
           bindings + "]}],\n\"controlSchemes\": [{\"name\": \"K\"}]}";
  };
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {"{\"name\": \"T\", \"maps\": [", "in.json:1: json:"},
      {wrap("{\"action\": \"A\", \"path\": \"<Keyboard>/spcae\"}"), "in.json:4: path: unknown control"},
      {wrap("{\"action\": \"B\", \"path\": \"<Keyboard>/a\"}"), "in.json:4: action: no action \"B\""},
      {wrap("{\"action\": \"A\", \"path\": \"<Keyboard>/a\", \"groups\": \"Q\"}"), "in.json:4: groups: no control"},
      {wrap("{\"action\": \"A\", \"paht\": \"<Keyboard>/a\"}"), "in.json:4: paht: unknown key"},
      {wrap("{\"action\": \"A\", \"composite\": \"2DVector\", \"parts\": []}"), "in.json:4: composite: a 2DVector"},
      {wrap("{\"action\": \"V\", \"composite\": \"2DVector\", \"parts\": [\n{\"part\": \"forward\", \"path\": "
            "\"<Keyboard>/w\"}]}"),
       "in.json:5: part: expected up"},
      {wrap("{\"action\": \"V\", \"composite\": \"2DVector\", \"parts\": [\n{\"part\": \"up\", \"path\": "
            "\"<Gamepad>/leftStick\"}]}"),
       "in.json:5: path: a composite part"},
      {"{\"name\": \"T\", \"maps\": [{\"name\": \"M\", \"actions\": [\n{\"name\": \"A\", \"type\": \"hold\"}]}]}",
       "in.json:2: type: expected"},
      {"{\"name\": \"T\", \"maps\": [{\"name\": \"M\", \"actions\": [{\"name\": \"A\"},\n{\"name\": \"A\"}]}]}",
       "in.json:2: name: action \"A\" twice"},
  };
  for (const auto& c : cases) {
    try {
      host::InputActionDefinition::parse(c.text, "in.json");
      // Records the failure and goes on, so one accepted text does not hide the results of the
      // rows after it.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const host::InputDefinitionError& e) {
      // rfind with position 0 can match only at the start, so expected is a prefix and the rest of
      // the message may change freely.
      EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
    }
  }
}

}  // namespace
