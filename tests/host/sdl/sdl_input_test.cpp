// The window back-end's input devices, fed by real SDL events: keys, a virtual game
// controller that is plugged in and out (Xbox-type and PlayStation-type), and the mouse
// standing in for a touch screen. Built only where the tests link the SDL back-end.
#ifdef GRIDKEEP_HAVE_SDL

#include "host/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <map>

#include "player/player_input_actions.h"

namespace {

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    devices = std::make_unique<host::SdlInput>();
  }
  void TearDown() override {
    devices.reset();
    SDL_Quit();
  }
  void pump() {
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) devices->handle(e, in);
  }
  void key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    devices->handle(e, in);
  }
  // A virtual pad of the given USB ids with every button and axis; returns its joystick.
  SDL_Joystick* plugPad(Uint16 vendor, Uint16 product) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = vendor;
    desc.product_id = product;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "test pad";
    index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* j = SDL_JoystickOpen(index);
    pump();
    return j;
  }
  host::Input in;
  std::unique_ptr<host::SdlInput> devices;
  int index = -1;
};

TEST_F(SdlInputTest, KeysByPositionIgnoringRepeats) {
  key(SDL_SCANCODE_A, true);
  EXPECT_TRUE(in.wasPressedThisFrame("<Keyboard>/a"));
  EXPECT_TRUE(in.isDown("<Keyboard>/anyKey"));
  in.endFrame();
  key(SDL_SCANCODE_A, true, true);  // auto-repeat is not a new press
  EXPECT_FALSE(in.wasPressedThisFrame("<Keyboard>/a"));
  key(SDL_SCANCODE_LSHIFT, true);
  key(SDL_SCANCODE_UP, true);
  key(SDL_SCANCODE_A, false);
  EXPECT_TRUE(in.wasReleasedThisFrame("<Keyboard>/a"));
  EXPECT_TRUE(in.isDown("<Keyboard>/leftShift"));
  EXPECT_TRUE(in.isDown("<Keyboard>/upArrow"));
  EXPECT_TRUE(in.isDown("<Keyboard>/anyKey"));
  key(SDL_SCANCODE_LSHIFT, false);
  key(SDL_SCANCODE_UP, false);
  EXPECT_FALSE(in.isDown("<Keyboard>/anyKey"));
}

TEST_F(SdlInputTest, XboxPadPlugsInDrivesBothDevicesAndUnplugs) {
  SDL_Joystick* j = plugPad(0x045e, 0x028e);
  ASSERT_EQ(devices->padCount(), 1u);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
  pump();
  EXPECT_EQ(in.value("<Gamepad>/leftStick/x"), 0);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pump();
  EXPECT_TRUE(in.isDown("<Gamepad>/buttonSouth"));
  EXPECT_TRUE(in.isDown("<XInputController>/buttonSouth"));
  EXPECT_FALSE(in.isDown("<DualShockGamepad>/buttonSouth"));
  EXPECT_NEAR(in.value("<Gamepad>/leftStick/y"), 1, 1e-3);
  EXPECT_NEAR(in.value("<XInputController>/leftStick/up"), 1, 1e-3);
  EXPECT_NEAR(in.value("<XInputController>/rightTrigger"), 1, 1e-3);

  SDL_JoystickClose(j);
  SDL_JoystickDetachVirtual(index);
  pump();
  EXPECT_EQ(devices->padCount(), 0u);
  EXPECT_FALSE(in.isDown("<Gamepad>/buttonSouth"));
  EXPECT_EQ(in.value("<Gamepad>/leftStick/y"), 0);
}

TEST_F(SdlInputTest, PlayStationPadAnswersAsDualShock) {
  SDL_Joystick* j = plugPad(0x054c, 0x09cc);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
  pump();
  EXPECT_TRUE(in.isDown("<DualShockGamepad>/buttonEast"));
  EXPECT_TRUE(in.isDown("<Gamepad>/dpad/left"));
  EXPECT_FALSE(in.isDown("<XInputController>/buttonEast"));
  SDL_JoystickClose(j);
  SDL_JoystickDetachVirtual(index);
}

TEST_F(SdlInputTest, MouseStandsInForTheTouchScreen) {
  ASSERT_EQ(SDL_GetNumTouchDevices(), 0);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 120;
  e.button.y = 340;
  devices->handle(e, in);
  EXPECT_TRUE(in.wasPressedThisFrame("<Touchscreen>/press"));
  EXPECT_EQ(in.value("<Touchscreen>/position/x"), 120);
  EXPECT_EQ(in.value("<Touchscreen>/position/y"), 340);
  EXPECT_TRUE(in.touchInUse());
  e.type = SDL_MOUSEBUTTONUP;
  devices->handle(e, in);
  EXPECT_FALSE(in.isDown("<Touchscreen>/press"));
  key(SDL_SCANCODE_SPACE, true);  // keys hide the touch layout again
  EXPECT_FALSE(in.touchInUse());
  // The mouse moving about (the first event of a window the pointer is over) keeps the
  // touch's place under it, and is no touch.
  host::Input fresh;
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 900;
  e.motion.y = 500;
  devices->handle(e, fresh);
  EXPECT_EQ(fresh.value("<Touchscreen>/position/x"), 900);
  EXPECT_FALSE(fresh.touchInUse());
}

// A pad of a make SDL knows only through a game-controller mapping (here one we hand it, with
// its buttons wired in an order of its own): it answers "<Gamepad>" alone, and the game's
// controls reach every action from it. On an Xbox-type pad, which answers both
// "<XInputController>" and "<Gamepad>", one press still performs its action once.
class PadActions : public SdlInputTest {
 protected:
  struct Control {
    const char* action;
    int button = -1;  // joystick button, or -1 for an axis
    int axis = -1;
  };
  // Presses and releases each control, an input update a step; counts the performances.
  std::map<std::string, int> pressEach(SDL_Joystick* j, const std::vector<Control>& controls) {
    PlayerInputActions actions;
    std::map<std::string, int> performed;
    for (host::InputAction* a : actions.actions())
      a->performed.add([&performed, a](const host::InputCallbackContext&) { ++performed[a->name()]; });
    actions.GamePlay().Enable();
    auto step = [&] {
      pump();
      host::InputActions::updateAll(in);
      in.endFrame();
    };
    step();
    for (const Control& c : controls) {
      for (int down : {1, 0}) {
        if (c.button >= 0) SDL_JoystickSetVirtualButton(j, c.button, down ? SDL_PRESSED : SDL_RELEASED);
        else SDL_JoystickSetVirtualAxis(j, c.axis, down ? 32767 : 0);
        step();
      }
    }
    return performed;
  }
};

TEST_F(PadActions, APadOfAnUnknownMakeReachesEveryActionOnce) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;  // nothing SDL would map by itself
  desc.naxes = 4;
  desc.nbuttons = 12;
  desc.vendor_id = 0x1d79;
  desc.product_id = 0x0301;
  desc.name = "Gridkeep test pad";
  index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  pump();
  EXPECT_EQ(devices->padCount(), 0u) << "no mapping yet: not a game controller";
  char guid[64];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  SDL_JoystickDetachVirtual(index);  // plugged in again below, once SDL has its mapping
  pump();
  const std::string mapping = std::string(guid) +
                              ",Gridkeep test pad,a:b3,b:b2,x:b1,y:b0,leftshoulder:b4,rightshoulder:b5,back:b6,"
                              "start:b7,dpup:b8,dpdown:b9,dpleft:b10,dpright:b11,leftx:a0,lefty:a1,"
                              "lefttrigger:a2,righttrigger:a3,platform:Linux,";
  ASSERT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
  index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* j = SDL_JoystickOpen(index);
  pump();
  ASSERT_EQ(devices->padCount(), 1u);
  EXPECT_EQ(in.padsConnected(), 1);

  const auto performed = pressEach(j, {{"Jump", 3}, {"Attack", 1}, {"UseBomb", 2}, {"UseKey", 0},
                                       {"LookMap", 6}, {"PauseMenu", 7}, {"UseItem", -1, 3}, {"UseShield", -1, 2},
                                       {"Move", 8}});
  for (const char* a : {"Jump", "Attack", "UseBomb", "UseKey", "UseItem", "UseShield", "LookMap", "PauseMenu"}) {
    auto it = performed.find(a);
    EXPECT_EQ(it == performed.end() ? 0 : it->second, 1) << a;
  }
  EXPECT_GE(performed.count("Move"), 1u) << "the d-pad moves";
  EXPECT_FALSE(in.isDown("<XInputController>/buttonSouth")) << "no kind of its own";
  EXPECT_EQ(in.lastPressDevice(), "Gamepad");

  SDL_JoystickClose(j);
  SDL_JoystickDetachVirtual(index);
  pump();
  EXPECT_EQ(in.padsConnected(), 0);
  EXPECT_TRUE(in.padDisconnectedThisFrame());
}

TEST_F(PadActions, AnXboxPadPerformsEachActionOnce) {
  SDL_Joystick* j = plugPad(0x045e, 0x028e);
  const auto performed = pressEach(j, {{"Jump", SDL_CONTROLLER_BUTTON_A}, {"Attack", SDL_CONTROLLER_BUTTON_X},
                                       {"UseBomb", SDL_CONTROLLER_BUTTON_B}, {"UseKey", SDL_CONTROLLER_BUTTON_Y},
                                       {"LookMap", SDL_CONTROLLER_BUTTON_BACK}, {"PauseMenu", SDL_CONTROLLER_BUTTON_START},
                                       {"UseItem", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
                                       {"UseShield", -1, SDL_CONTROLLER_AXIS_TRIGGERLEFT}});
  for (const char* a : {"Jump", "Attack", "UseBomb", "UseKey", "UseItem", "UseShield", "LookMap", "PauseMenu"}) {
    auto it = performed.find(a);
    EXPECT_EQ(it == performed.end() ? 0 : it->second, 1) << a;
  }
  SDL_JoystickClose(j);
  SDL_JoystickDetachVirtual(index);
}

}  // namespace

#endif  // GRIDKEEP_HAVE_SDL
