// Raw control state by control path ("<Keyboard>/space", "<Gamepad>/buttonSouth",
// "<Gamepad>/leftStick/x"). The back-ends feed it; input actions read it. Presses and
// releases are edges of the current frame; values hold between frames.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace host {

class Input {
 public:
  void press(std::string_view control);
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
  std::unordered_map<std::string, State> controls_;
  std::string lastPressDevice_ = "Keyboard";
  bool windowFocused_ = true;
  bool focusLost_ = false;
  int padsConnected_ = 0;
  bool padLost_ = false;
};

// True when the path names a device and control the game knows ("<Keyboard>/a").
bool isKnownControl(std::string_view path);

// A scripted input: lines "FRAME press|release CONTROL", "FRAME value CONTROL NUMBER" or
// "FRAME window focusLost|focusGained" or "FRAME pad disconnected|connected", '#' starts a
// comment. Frames count from 1.
struct InputEvent {
  uint64_t frame = 0;
  enum class Kind { Press, Release, Value, WindowFocus, Pad } kind = Kind::Press;
  std::string control;
  float value = 0;
};

class InputScript {
 public:
  // Parses the text; on a fault returns false and sets error to "file:line: message".
  bool parse(std::string_view text, std::string_view fileName, std::string& error);
  // Applies every event of the given frame.
  void apply(uint64_t frame, Input& input);
  const std::vector<InputEvent>& events() const { return events_; }

 private:
  std::vector<InputEvent> events_;
  size_t next_ = 0;
};

}  // namespace host
