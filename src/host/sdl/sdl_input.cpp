/*
 * Translates SDL's keyboard, mouse, finger and controller events into values and presses on named
 * control paths of Input. The caller passes events one by one to handle(), which looks pads up by
 * SDL's instance id and hands fingers to TouchInput. State is kept between events where a single
 * event does not tell enough: the last axis values of each pad, the number of keys held, and
 * whether the mouse is standing in for a touch. Pads come in through openPads() or device events
 * and leave through removePad().
 */
#include "host/sdl/sdl_input.h"

#include <cmath>
#include <cstdlib>

#include "host/log.h"
#include "host/render/on_screen_stick.h"
#include "host/sdl/key_names.h"

namespace host {

namespace {

// Pointer and touch positions are window pixels measured from the lower-left corner (y up),
// the space the touch layout's widgets are placed in.
float upFromBottom(Uint32 windowID, float yDown) {
  int w = 0, h = 0;
  if (SDL_Window* win = SDL_GetWindowFromID(windowID)) SDL_GetWindowSize(win, &w, &h);
  // In a window 480 high, a y of 100 from the top becomes 380. When the window is not found, y
  // passes through unflipped.
  return h > 0 ? float(h) - yDown : yDown;
}

// Null means the button has no control path; both callers skip it.
const char* buttonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "buttonSouth";
    case SDL_CONTROLLER_BUTTON_B: return "buttonEast";
    case SDL_CONTROLLER_BUTTON_X: return "buttonWest";
    case SDL_CONTROLLER_BUTTON_Y: return "buttonNorth";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "leftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rightShoulder";
    case SDL_CONTROLLER_BUTTON_START: return "start";
    case SDL_CONTROLLER_BUTTON_BACK: return "select";
    case SDL_CONTROLLER_BUTTON_TOUCHPAD: return "touchpadButton";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "leftStickPress";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "rightStickPress";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "dpad/up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "dpad/down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "dpad/left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "dpad/right";
    default: return nullptr;
  }
}

const char* padKind(SDL_GameController* gc) {
  switch (SDL_GameControllerGetType(gc)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE: return "XInputController";
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return "DualShockGamepad";
    default: return "";
  }
}

// Sint16 reaches one step further below zero than above, so each side has its own divisor: 32767
// gives exactly 1 and -32768 exactly -1.
float axisValue(Sint16 raw) { return raw >= 0 ? float(raw) / 32767.0f : float(raw) / 32768.0f; }

// Radial dead zone, rescaled so that just outside it the stick reads near 0.
void deadZone(float& x, float& y, float zone) {
  float len = std::sqrt(x * x + y * y);
  // This also catches a length of 0, which the division further down could not take.
  if (len <= zone) {
    x = y = 0;
    return;
  }
  // With a zone of 0.15, a length of 0.575 becomes 0.425 / 0.85 = 0.5. The cap matters on
  // diagonals, where both axes at 1 give a length of about 1.41. The direction is kept, since x
  // and y are scaled alike.
  float scaled = std::min(1.0f, (len - zone) / (1 - zone));
  x = x / len * scaled;
  y = y / len * scaled;
}

}  // namespace

SdlInput::SdlInput() {
  // Touches count clicks as SDL counts the mouse's.
  auto hint = [](const char* name, double fallback) {
    const char* v = SDL_GetHint(name);
    return v && *v ? std::atof(v) : fallback;
  };
  // SDL's time hint is in milliseconds and TouchInput takes seconds, so the fallback is multiplied
  // by 1000 to go through the same division. An unset or empty hint yields the fallback.
  touches_.setDoubleClick(hint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, TouchInput::kDoubleClickSeconds * 1000) / 1000,
                          float(hint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, TouchInput::kDoubleClickRadius)));
}

SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

void SdlInput::openPads(Input& in) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) addPad(i, in);
}

void SdlInput::addPad(int deviceIndex, Input& in) {
  SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
  if (!gc) {
    Log::write(std::string("input: cannot open game controller: ") + SDL_GetError());
    return;
  }
  // The device index shifts as devices come and go; the instance id stays with this connection and
  // is what later events carry, so it is the key of pads_.
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  if (pads_.count(id)) {  // already open (a device-added event for a pad opened at start)
    // SDL counts the opens of a controller, so this drops only the second reference and the handle
    // in pads_ stays valid.
    SDL_GameControllerClose(gc);
    return;
  }
  Pad pad;
  pad.controller = gc;
  pad.kind = padKind(gc);
  const char* name = SDL_GameControllerName(gc);
  Log::write(std::string("input: game controller connected: ") + (name ? name : "unnamed") +
             (pad.kind.empty() ? "" : " (" + pad.kind + ")"));
  pads_[id] = pad;
  // Reached only for a pad that is new to pads_, so that it pairs with the one padDisconnected()
  // in removePad().
  in.padConnected();
}

void SdlInput::removePad(SDL_JoystickID id, Input& in) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  Pad& pad = it->second;
  // Every control this pad can write goes back to zero before the pad is forgotten; otherwise a
  // button held while unplugging would stay pressed. This has to come before the erase, which ends
  // the life of pad.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (const char* n = buttonName(Uint8(b))) padControl(pad, in, n, 0);
  padControl(pad, in, "leftTrigger", 0);
  padControl(pad, in, "rightTrigger", 0);
  padStick(pad, in, "leftStick", 0, 0);
  padStick(pad, in, "rightStick", 0, 0);
  SDL_GameControllerClose(pad.controller);
  pads_.erase(it);
  in.padDisconnected();
  Log::write("input: game controller disconnected");
}

// Paths name the type of pad and not the single pad, so several pads write to the same controls.
void SdlInput::padControl(const Pad& pad, Input& in, const std::string& control, float value) {
  in.setValue("<Gamepad>/" + control, value);
  if (!pad.kind.empty()) in.setValue("<" + pad.kind + ">/" + control, value);
}

void SdlInput::padStick(const Pad& pad, Input& in, const char* stick, float x, float y) {
  writeStickValues(in, std::string("<Gamepad>/") + stick, {x, y});
  if (!pad.kind.empty()) writeStickValues(in, "<" + pad.kind + ">/" + stick, {x, y});
}

bool SdlInput::handle(const SDL_Event& e, Input& in) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      // Focus changes update Input but return false, as they are not input events themselves.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.setWindowFocused(false);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) in.setWindowFocused(true);
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats are swallowed here, because each would raise keysDown_ without a matching release.
      if (e.key.repeat) return true;
      const bool down = e.type == SDL_KEYDOWN;
      if (const char* name = keyboardControlName(e.key.keysym.scancode)) {
        std::string path = std::string("<Keyboard>/") + name;
        if (down) in.press(path);
        else in.release(path);
      }
      // Keys without a control name count too, so they still drive anyKey. The floor of 0 covers a
      // release whose press was never seen: at -1, the next press would only reach 0 and anyKey
      // would be missed.
      keysDown_ = std::max(0, keysDown_ + (down ? 1 : -1));
      if (down && keysDown_ == 1) in.press("<Keyboard>/anyKey");
      if (!down && keysDown_ == 0) in.release("<Keyboard>/anyKey");
      return true;
    }
    // For an added device "which" is a device index, for a removed one it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: addPad(e.cdevice.which, in); return true;
    case SDL_CONTROLLERDEVICEREMOVED: removePad(e.cdevice.which, in); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = pads_.find(e.cbutton.which);
      const char* name = buttonName(e.cbutton.button);
      if (it == pads_.end() || !name) return true;
      padControl(it->second, in, name, e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(e.caxis.which);
      if (it == pads_.end() || e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return true;
      Pad& pad = it->second;
      // An event carries one axis only, so the value is stored and the stick's other half is taken
      // from the last event of that axis.
      pad.axes[e.caxis.axis] = axisValue(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: padControl(pad, in, "leftTrigger", std::max(0.0f, pad.axes[e.caxis.axis])); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: padControl(pad, in, "rightTrigger", std::max(0.0f, pad.axes[e.caxis.axis])); break;
        default: {
          bool left = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY;
          float x = pad.axes[left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX];
          float y = -pad.axes[left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY];  // SDL's y points down
          deadZone(x, y, kStickDeadZone);
          padStick(pad, in, left ? "leftStick" : "rightStick", x, y);
        }
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      // SDL also makes mouse events out of touches; the finger events below already cover those.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      const float y = upFromBottom(e.motion.windowID, float(e.motion.y));
      in.setValue("<Mouse>/position/x", float(e.motion.x));
      in.setValue("<Mouse>/position/y", y);
      if (!hasTouchDevice()) {
        in.setValue("<Touchscreen>/position/x", float(e.motion.x));
        in.setValue("<Touchscreen>/position/y", y);
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const char* name = e.button.button == SDL_BUTTON_LEFT ? "<Mouse>/leftButton"
                         : e.button.button == SDL_BUTTON_RIGHT ? "<Mouse>/rightButton"
                                                              : nullptr;
      // The position is written before the press, so the press finds the pointer where the click
      // happened. Buttons other than left and right only move the pointer.
      const float y = upFromBottom(e.button.windowID, float(e.button.y));
      in.setValue("<Mouse>/position/x", float(e.button.x));
      in.setValue("<Mouse>/position/y", y);
      const int clicks = std::max(1, int(e.button.clicks));
      if (name) {
        if (down) in.pressWithClicks(name, clicks);
        else in.release(name);
      }
      // A release is passed on as a touch only if its press was, which mouseTouching_ remembers.
      if (e.button.button == SDL_BUTTON_LEFT && !hasTouchDevice() && (down || mouseTouching_)) {
        in.setValue("<Touchscreen>/position/x", float(e.button.x));
        in.setValue("<Touchscreen>/position/y", y);
        if (down) in.pressWithClicks("<Touchscreen>/press", clicks);
        else in.release("<Touchscreen>/press");
        mouseTouching_ = down;
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      // The size comes from the event's window, else from the window with mouse focus, else from
      // the one with keyboard focus. With none of them the size is 0 and the touch lands at (0,
      // 0).
      if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
      else if (SDL_Window* focus = SDL_GetMouseFocus()) SDL_GetWindowSize(focus, &w, &h);
      else if (SDL_Window* keys = SDL_GetKeyboardFocus()) SDL_GetWindowSize(keys, &w, &h);
      // Finger coordinates are fractions of the window from its top-left corner: (0.25, 0.25) in
      // an 800 by 600 window becomes (200, 450).
      const Vec2 at{e.tfinger.x * float(w), (1 - e.tfinger.y) * float(h)};
      const int64_t finger = int64_t(e.tfinger.fingerId);
      // The timestamp is in milliseconds, while the double-click time was set in seconds.
      if (e.type == SDL_FINGERDOWN) touches_.down(finger, at, double(e.tfinger.timestamp) / 1000.0, in);
      else if (e.type == SDL_FINGERUP) touches_.up(finger, at, in);
      else touches_.move(finger, at, in);
      return true;
    }
    default: return false;
  }
}

}  // namespace host
