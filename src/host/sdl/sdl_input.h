// Input devices of the window back-end, written into host::Input by control path:
// keyboard, game controllers with hot-plug (every pad answers "<Gamepad>", Xbox-type pads
// also "<XInputController>", PlayStation-type pads also "<DualShockGamepad>"; a pad of any
// other make that SDL maps as a game controller answers "<Gamepad>" only), the mouse,
// and the touch screen (up to five fingers through TouchInput: "<Touchscreen>/press",
// "/position/x|y" in window pixels from the lower-left corner, y up, for the primary touch,
// "<Touchscreen>/touch1/..." for the others). Without a touch device the left mouse button
// acts as the primary touch. Presses carry the platform's click count.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "host/input.h"
#include "host/touch_input.h"

namespace host {

class SdlInput {
 public:
  static constexpr float kStickDeadZone = 0.15f;  // fraction of full deflection read as 0

  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Opens the pads already connected (later ones arrive as events); Input counts them.
  void openPads(Input& in);
  // Feeds one event into the controls; true when it was an input event.
  bool handle(const SDL_Event& e, Input& in);
  // True when a touch screen is present: the touch layout is then in use from the start.
  static bool touchScreenPresent() { return SDL_GetNumTouchDevices() > 0; }
  size_t padCount() const { return pads_.size(); }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    std::string kind;  // "XInputController", "DualShockGamepad" or ""
    float axes[SDL_CONTROLLER_AXIS_MAX] = {};
  };
  void addPad(int deviceIndex, Input& in);
  void removePad(SDL_JoystickID id, Input& in);
  void padControl(const Pad& pad, Input& in, const std::string& control, float value);
  void padStick(const Pad& pad, Input& in, const char* stick, float x, float y);
  bool hasTouchDevice() const { return SDL_GetNumTouchDevices() > 0; }

  std::map<SDL_JoystickID, Pad> pads_;
  int keysDown_ = 0;
  bool mouseTouching_ = false;
  TouchInput touches_;
};

}  // namespace host
