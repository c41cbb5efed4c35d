// Raw control state by control path ("<Keyboard>/space", "<Gamepad>/buttonSouth",
// "<Gamepad>/leftStick/x"). The back-ends feed it; input actions read it. Presses and
// releases are edges of the current frame; values hold between frames.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/math.h"

namespace host {

// Touches: up to kTouchSlots fingers at once. The first finger down while none holds it is
// the primary touch, "<Touchscreen>/press" and "<Touchscreen>/position" (x, y in window
// pixels from the lower-left corner); the others take "<Touchscreen>/touch1/press" and
// "<Touchscreen>/touch1/position" up to touch4.
constexpr int kTouchSlots = 5;
std::string touchPressControl(int slot);
std::string touchPositionControl(int slot);  // "/x" and "/y" follow

// The controls the touch layout's buttons press, one a game action; they belong to the
// "<Touchscreen>" device, so a press of one shows the touch layout and leaves the prompts
// alone.
inline constexpr const char* kTouchButtonControls[] = {"jump", "attack", "useBomb", "useKey",
                                                       "useItem", "useShield", "lookMap", "pauseMenu"};

class Input {
 public:
  void press(std::string_view control);
  // A pointer press ("<Mouse>/leftButton", a touch's press) with the platform's click count:
  // 1 for a single click, 2 for the second of a double click, and so on.
  void pressWithClicks(std::string_view control, int clicks);
  // The click count of the control's last press (1 when the back-end gave none).
  int clickCount(std::string_view control) const;
  void release(std::string_view control);
  void setValue(std::string_view control, float value);

  bool isDown(std::string_view control) const;
  bool wasPressedThisFrame(std::string_view control) const;
  bool wasReleasedThisFrame(std::string_view control) const;
  float value(std::string_view control) const;

  // A named axis made from the controls, outside the game's input actions: -1 to 1, 0 for
  // a name the host does not know. "Vertical" is positive up and negative down, from W and
  // S, the up and down arrows, the d-pad and the left stick's y of any pad (the touch
  // joystick's too); of several held at once the one pushed farthest counts.
  float axis(std::string_view name) const;

  // The device of the last press ("Keyboard", "Gamepad", "XInputController",
  // "DualShockGamepad", ...), so prompts can name the buttons the player is using; a pad's
  // own kind wins over its "<Gamepad>" copy. Mouse and touch leave it as it was; "Keyboard"
  // before any press.
  std::string_view lastPressDevice() const { return lastPressDevice_; }
  // Puts it back, for writers that borrow a device's controls (the on-screen stick).
  void setLastPressDevice(std::string_view device) { lastPressDevice_ = device; }

  // Whether the touch layout is in use: a touch (or a mouse click standing in for one) puts
  // it in use, a key, a pad's button or a pad's stick out of use. The window back-end sets
  // the start value (a touch screen present).
  bool touchInUse() const { return touchInUse_; }
  void setTouchInUse(bool inUse) { touchInUse_ = inUse; }

  // The on-screen stick, laid over "<Gamepad>/leftStick": while it is held, reads of the
  // stick's "/x", "/y", "/up" ... give whichever of it and the pads' own stick is pushed
  // farther; released, the pads' stick reads as it is. It is no press of any device.
  void setScreenStick(Vec2 value);
  void releaseScreenStick();
  bool screenStickHeld() const { return screenStickHeld_; }

  // The window's keyboard focus, reported by the window back-end (another program took
  // it, or gave it back); headless runs keep it unless a script or a test changes it.
  void setWindowFocused(bool focused);
  bool windowFocused() const { return windowFocused_; }
  bool windowFocusLostThisFrame() const { return focusLost_; }

  // Game pads, reported by the window back-end as they come and go: how many are connected,
  // and the edge of one going away (the pause menu pauses on it). Scripts inject them with
  // "FRAME pad disconnected|connected".
  void padConnected();
  void padDisconnected();
  int padsConnected() const { return padsConnected_; }
  bool padDisconnectedThisFrame() const { return padLost_; }

  // The controls pressed this frame, in name order ("<Keyboard>/k", "<Gamepad>/start").
  std::vector<std::string> pressesThisFrame() const;

  // Clears this frame's edges; called by the World at the end of a frame.
  void endFrame();
  void releaseAll();

 private:
  struct State {
    float value = 0;
    bool pressed = false;
    bool released = false;
  };
  void notePress(std::string_view control);
  void noteValue(std::string_view control, float value);
  float storedValue(std::string_view control) const;
  std::unordered_map<std::string, State> controls_;
  std::unordered_map<std::string, int> clicks_;
  bool touchInUse_ = false;
  bool screenStickHeld_ = false;
  Vec2 screenStick_;
  std::string lastPressDevice_ = "Keyboard";
  bool windowFocused_ = true;
  bool focusLost_ = false;
  int padsConnected_ = 0;
  bool padLost_ = false;
};

// True when the path names a device and control the game knows ("<Keyboard>/a").
bool isKnownControl(std::string_view path);

// A scripted input: lines "FRAME press|release CONTROL", "FRAME value CONTROL NUMBER",
// "FRAME window focusLost|focusGained", "FRAME pad disconnected|connected" or
// "FRAME touch down|move|up X Y [FINGER]" (X and Y from 0 to 1 across the window from its
// lower-left corner, FINGER a number, 0 when left out), '#' starts a comment. Frames count
// from 1.
struct InputEvent {
  uint64_t frame = 0;
  // RenderReset: value 1 a lost render device, 0 lost render targets (window runs only).
  enum class Kind { Press, Release, Value, WindowFocus, Pad, Touch, RenderReset } kind = Kind::Press;
  std::string control;
  float value = 0;
  enum class TouchPhase { Down, Move, Up } touch = TouchPhase::Down;
  Vec2 at;         // a touch's place, 0..1 of the window, y up
  int finger = 0;  // a touch's finger
};

class InputScript {
 public:
  // A script is a text file of event lines; anything else is refused before it is parsed.
  static constexpr size_t kMaxFileBytes = size_t(64) << 20;
  static constexpr size_t kMaxLineBytes = 4096;

  // Parses the text; on a fault returns false and sets error to "file:line: message". A
  // line longer than kMaxLineBytes, a NUL byte or text that is not UTF-8 is refused.
  bool parse(std::string_view text, std::string_view fileName, std::string& error);
  // Reads and parses a script file: a regular file of at most kMaxFileBytes (a FIFO, a
  // device such as /dev/zero or a folder is refused without waiting on it).
  bool load(const std::string& path, std::string& error);
  // Applies every event of the given frame. Touches go to `touch` (the window back-end
  // turns them into the platform's own touch events); without one, the caller applies
  // them (see TouchInput). Render resets go to `renderReset` (a headless run has none).
  void apply(uint64_t frame, Input& input, const std::function<void(const InputEvent&)>& touch = {},
             const std::function<void(const InputEvent&)>& renderReset = {});
  const std::vector<InputEvent>& events() const { return events_; }

 private:
  std::vector<InputEvent> events_;
  size_t next_ = 0;
};

}  // namespace host
