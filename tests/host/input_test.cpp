/*
 * Checks how scripted input becomes input state, and how that state answers queries. A script is
 * parsed from text or loaded from a file, apply() plays its events for a frame into a host::Input,
 * and endFrame() closes that frame so that its edges do not reach the next. Other tests skip the
 * script and write controls straight into an Input. The tables build a fresh script or Input for
 * each row, so no row sees the state another left.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/input.h"

TEST(InputScript, AppliesEventsOnTheirFrames) {
  host::InputScript s;
  std::string err;
  // The event for frame 4 stands after those of frames 5 and 6, so the text need not be in frame
  // order.
  ASSERT_TRUE(s.parse("# walk right, jump\n3 press <Keyboard>/d\n5 press <Keyboard>/space\n6 release <Keyboard>/space\n"
                      "4 value <Gamepad>/leftStick/x 0.5\n",
                      "walk.txt", err))
      << err;
  host::Input in;
  s.apply(2, in);
  EXPECT_FALSE(in.isDown("<Keyboard>/d"));
  s.apply(3, in);
  EXPECT_TRUE(in.isDown("<Keyboard>/d"));
  EXPECT_TRUE(in.wasPressedThisFrame("<Keyboard>/d"));
  in.endFrame();
  EXPECT_FALSE(in.wasPressedThisFrame("<Keyboard>/d"));
  s.apply(4, in);
  EXPECT_FLOAT_EQ(in.value("<Gamepad>/leftStick/x"), 0.5f);
  // Frame 5, which presses space, is never applied by itself. Going from 4 to 6 must still end
  // with space up and its release seen as an edge.
  s.apply(6, in);
  EXPECT_FALSE(in.isDown("<Keyboard>/space"));
  EXPECT_TRUE(in.wasReleasedThisFrame("<Keyboard>/space"));
}

// The window's focus as the back-end reports it: the loss is an edge of its frame, and a
// second report of a loss is no new loss.
TEST(InputScript, WindowFocusLossIsAnEdgeOfItsFrame) {
  host::InputScript s;
  std::string err;
  ASSERT_TRUE(s.parse("2 window focusLost\n3 window focusLost\n4 window focusGained\n", "focus.txt", err)) << err;
  host::Input in;
  EXPECT_TRUE(in.windowFocused());
  s.apply(2, in);
  EXPECT_FALSE(in.windowFocused());
  EXPECT_TRUE(in.windowFocusLostThisFrame());
  // The edge of frame 2 has to be cleared first, or the check below could not tell a repeated loss
  // from the old one.
  in.endFrame();
  s.apply(3, in);
  EXPECT_FALSE(in.windowFocusLostThisFrame());
  s.apply(4, in);
  EXPECT_TRUE(in.windowFocused());
  EXPECT_FALSE(in.windowFocusLostThisFrame());
}

TEST(InputScript, FaultsNameFileAndLine) {
  using namespace std::string_literals;
  // The text is a std::string so that a row can hold a NUL byte: the s suffix keeps what follows
  // it, where a plain literal would be cut there.
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {"1 press <Keyboard>/d\nx press <Keyboard>/d", "walk.txt:2: frame:"},
      {"0 press <Keyboard>/d", "walk.txt:1: frame:"},
      {"1 push <Keyboard>/d", "walk.txt:1: action:"},
      {"1 press <Keyboard>/rocket", "walk.txt:1: control: unknown control"},
      {"1 press <Toaster>/a", "walk.txt:1: control:"},
      {"1 value <Gamepad>/leftStick/x 7", "walk.txt:1: value:"},
      {"1 press", "walk.txt:1: expected"},
      {"1 window minimised", "walk.txt:1: window:"},
      {"1 window focusLost now", "walk.txt:1: expected 3 words"},
      {"1 touch tap 0.5 0.5", "walk.txt:1: touch:"},
      {"1 touch down 0.5", "walk.txt:1: expected \"FRAME touch"},
      {"1 touch down 1.5 0.5", "walk.txt:1: x:"},
      {"1 touch move 0.5 -0.1", "walk.txt:1: y:"},
      {"1 touch up 0.5 0.5 thumb", "walk.txt:1: finger:"},
      {"1 touch up 0.5 0.5 100", "walk.txt:1: finger:"},
      // Not a text of event lines at all.
      {"1 press <Keyboard>/d\n1 press <Keyboard>/\0d"s, "walk.txt:2: a NUL byte"},
      {"# caf\xe9\n", "walk.txt:1: not UTF-8"},
  };
  for (const auto& c : cases) {
    host::InputScript s;
    std::string err;
    EXPECT_FALSE(s.parse(c.text, "walk.txt", err)) << c.text;
    // Searching backwards from position 0 can match at index 0 and nowhere else, so this asks for
    // a prefix of the message.
    EXPECT_EQ(err.rfind(c.expected, 0), 0u) << err;
  }
}

TEST(InputScript, ALineBeyondTheLimitIsRefused) {
  host::InputScript s;
  std::string err;
  // The event and its # take 22 bytes, so the padding brings the line to exactly the limit. Bytes
  // of a comment count like the others.
  const std::string ok = "1 press <Keyboard>/d #" + std::string(host::InputScript::kMaxLineBytes - 22, ' ');
  ASSERT_EQ(ok.size(), host::InputScript::kMaxLineBytes);
  EXPECT_TRUE(s.parse(ok, "walk.txt", err)) << err;
  EXPECT_FALSE(s.parse("\n" + ok + " ", "walk.txt", err));
  EXPECT_EQ(err.rfind("walk.txt:2: a line of 4097 bytes", 0), 0u) << err;
}

// A script file is read only when it is a regular file: /dev/zero would never end, a FIFO
// would wait for a writer for ever.
TEST(InputScript, OnlyARegularFileIsLoaded) {
  namespace fs = std::filesystem;
  // The process id keeps runs at the same time out of each other's folder; the removal clears what
  // an earlier process with the same id left.
  const fs::path dir = fs::temp_directory_path() / ("gridkeep-input-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the text is written out before
  // load() reads it.
  std::ofstream(dir / "walk.txt") << "1 press <Keyboard>/d\n";
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct {
    std::string path;
    const char* expected;  // "" for a script that loads
  } cases[] = {
      {(dir / "walk.txt").string(), ""},
      {"/dev/zero", "cannot read /dev/zero: it is not a regular file"},
      {(dir / "fifo").string(), "is not a regular file"},
      {dir.string(), "is a folder"},
      {(dir / "none.txt").string(), "cannot open"},
  };
  for (const auto& c : cases) {
    host::InputScript s;
    std::string err;
    EXPECT_EQ(s.load(c.path, err), !*c.expected) << c.path << ": " << err;
    // The text may stand anywhere in the message here, as the message can carry a path that
    // differs between runs.
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    if (!*c.expected) {
      EXPECT_EQ(s.events().size(), 1u);
    }
  }
  fs::remove_all(dir);
}

TEST(InputAxis, VerticalComesFromKeysArrowsDpadAndStick) {
  struct Control {
    const char* path;
    float value;
  };
  struct Case {
    const char* name;
    // Controls held together. Opposite keys cancel, W with the down arrow giving 0, but a stick
    // and a key are not added up: 0.3 on the stick with S gives -1, the value farther from zero,
    // not -0.7.
    std::vector<Control> held;
    float vertical;
  } cases[] = {
      {"Nothing", {}, 0},
      {"S", {{"<Keyboard>/s", 1}}, -1},
      {"W", {{"<Keyboard>/w", 1}}, 1},
      {"DownArrow", {{"<Keyboard>/downArrow", 1}}, -1},
      {"UpArrow", {{"<Keyboard>/upArrow", 1}}, 1},
      {"UpAndDownCancel", {{"<Keyboard>/w", 1}, {"<Keyboard>/downArrow", 1}}, 0},
      {"StickHalfDown", {{"<Gamepad>/leftStick/y", -0.5f}}, -0.5f},
      {"StickBarelyDown", {{"<Gamepad>/leftStick/y", -0.05f}}, -0.05f},
      {"PadDpadDown", {{"<Gamepad>/dpad/down", 1}}, -1},
      {"XboxDpadUp", {{"<XInputController>/dpad/up", 1}}, 1},
      {"DualShockStick", {{"<DualShockGamepad>/leftStick/y", 0.8f}}, 0.8f},
      {"FarthestWins", {{"<Gamepad>/leftStick/y", 0.3f}, {"<Keyboard>/s", 1}}, -1},
      {"RightStickIsNotIt", {{"<Gamepad>/rightStick/y", -1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::Input in;
    for (const Control& h : c.held) in.setValue(h.path, h.value);
    EXPECT_FLOAT_EQ(in.axis("Vertical"), c.vertical);
    EXPECT_FLOAT_EQ(in.axis("Sideways"), 0) << "an axis the host does not know";
    in.releaseAll();
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 0) << "let go";
  }
}

// Which device the player last pressed something on, for prompts that name its buttons:
// a pad's own kind wins over its "<Gamepad>" copy whichever comes first, a held button or a
// stick resting past the threshold is no new press, and the mouse and touch leave it alone.
TEST(InputDevice, TheLastPressNamesTheDevice) {
  host::Input in;
  EXPECT_EQ(in.lastPressDevice(), "Keyboard");
  in.setValue("<Gamepad>/buttonWest", 1);
  in.setValue("<XInputController>/buttonWest", 1);
  EXPECT_EQ(in.lastPressDevice(), "XInputController");
  in.setValue("<Gamepad>/buttonWest", 1);  // held, written again
  EXPECT_EQ(in.lastPressDevice(), "XInputController");
  in.press("<Mouse>/leftButton");
  in.press("<Touchscreen>/press");
  EXPECT_EQ(in.lastPressDevice(), "XInputController");
  in.press("<Keyboard>/j");
  EXPECT_EQ(in.lastPressDevice(), "Keyboard");
  in.setValue("<Gamepad>/leftStick/x", 0.3f);  // a stick under the threshold
  EXPECT_EQ(in.lastPressDevice(), "Keyboard");
  // The keyboard was named last and only the generic path is written for this press, so the plain
  // name is reported, not the earlier XInputController.
  in.setValue("<Gamepad>/leftStick/x", 0.9f);
  EXPECT_EQ(in.lastPressDevice(), "Gamepad");
  in.setValue("<DualShockGamepad>/leftStick/x", 0.9f);
  EXPECT_EQ(in.lastPressDevice(), "DualShockGamepad");
  in.setValue("<Gamepad>/rightTrigger", 1);  // the same pad's copy comes first
  EXPECT_EQ(in.lastPressDevice(), "DualShockGamepad");
}

TEST(InputDevice, ATouchPressBringsTheTouchLayoutInItsPlaceDoesNot) {
  const struct {
    const char* control;
    bool inUse;
  } cases[] = {
      {"<Touchscreen>/press", true},          {"<Touchscreen>/touch3/press", true},
      {"<Touchscreen>/jump", true},           {"<Touchscreen>/position/x", false},
      {"<Touchscreen>/touch1/position/y", false}, {"<Mouse>/leftButton", false},
  };
  for (const auto& c : cases) {
    host::Input in;
    // The same number goes to each control, so the row's result depends on the control's path and
    // not on the size of the value.
    in.setValue(c.control, 700);  // a place across the window, or a press
    EXPECT_EQ(in.touchInUse(), c.inUse) << c.control;
  }
}
