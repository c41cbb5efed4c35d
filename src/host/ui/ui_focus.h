// The UI's focus and input: the selected selectable (keyboard and game-pad focus), pointer
// presses on buttons, navigation, submit and cancel. One for the program (the World of the
// moment); it holds objects by handle only, so destroyed objects simply drop out.
//
// pointerStep() runs once a frame in the World's input phase, before the input actions, so
// what a button does on a press reaches the actions in the same frame as a key would. It
// reads the pointers' raw host::Input edges: the mouse ("<Mouse>/leftButton",
// "<Mouse>/position") and every touch slot ("<Touchscreen>/press" ... "touch4/press", see
// kTouchSlots), each a pointer of its own, so one finger can hold a button while another
// presses a second. Each held button's onHeldFrame comes first, then the events. A press on a clickable button selects it, holds it pressed and calls its
// onPointerDown with the platform's click count; leaving it while down calls onPointerExit;
// the release calls onPointerUp and, still over the button, onPointerClick. A press of the
// primary touch in the same frame as the mouse's is the mouse standing in for a touch.
//
// step() runs once a frame, from the onFrame of the first live Canvas (so after the input
// actions and physics, among the other onFrame hooks in creation order), and reads the raw
// host::Input edges of the frame:
//   1. the selection is dropped when its object is gone or inactive
//   2. the mouse highlights the button under it
//   3. navigation: arrows, WASD, the pad's d-pad or left stick move the selection to the
//      nearest clickable button that way (by rectangle centres), one sharing the
//      selection's row (or column) first, so every widget of a row is reached; a held
//      direction repeats
//      after kRepeatDelay, every kRepeatInterval (unscaled time: menus work while paused).
//      A component of the selected object that is a UiNavigationTaker sees each step first
//      and may keep it (a slider takes left and right)
//   4. submit (Enter, Space, "<Gamepad>/buttonSouth") clicks the selected button
//   5. cancel (Escape, "<Gamepad>/buttonEast") goes to the nearest UiPanel around the
//      selection that handles it, else to onCancel
//   6. each button's tint is brought up to date: the selection and the button under the
//      mouse each have their own look
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "host/input.h"

#include "host/handle.h"
#include "host/math.h"

namespace host {

class SceneObject;
class UiButton;
class World;

// A widget that uses some navigation steps itself while its object has the focus.
class UiNavigationTaker {
 public:
  virtual ~UiNavigationTaker() = default;
  // dx, dy: -1, 0 or 1 (y up). True keeps the step from moving the focus.
  virtual bool takeNavigation(int dx, int dy) = 0;
};

class UiFocus {
 public:
  static constexpr double kRepeatDelay = 0.4;     // seconds a direction is held before it repeats
  static constexpr double kRepeatInterval = 0.1;  // seconds between repeats
  static constexpr float kStickThreshold = 0.5f;  // stick deflection that counts as a direction

  static UiFocus& current();

  // The selected object, or null (gone, or never selected).
  SceneObject* selected() const { return selected_.get(); }
  // Selects the object; an empty handle clears the selection.
  void select(ObjectHandle object) { selected_ = object; }
  void clear() { selected_.reset(); }

  // Called on cancel when no panel around the selection takes it.
  std::function<void()> onCancel;

  // What the interface does that can be heard: the focus moved, a button was pressed, a
  // panel was left (cancel, or a button named "Back"). The game sets the hook once; it
  // outlives reset().
  enum class Sound { Move, Confirm, Back };
  inline static std::function<void(Sound)> onSound;

  // Once a frame of the World each; later calls in the same frame do nothing.
  void pointerStep(World& world);
  void step(World& world);
  // Leaves the keys, the pad and the pointer to a widget listening for one (a binding being
  // changed) up to and including this frame of the World: no navigation, submit, cancel or
  // click. The tints still follow the selection.
  void holdInputThrough(uint64_t frame) { heldThrough_ = std::max(heldThrough_, frame); }
  // The button a pointer holds down (pointer 0 the mouse, 1 + n touch slot n), or null.
  UiButton* heldBy(int pointer) const;
  // Forgets everything (a new program run, a test).
  void reset();

 private:
  enum class Dir { None, Up, Down, Left, Right };
  Dir heldDirection(World& world) const;
  void navigate(World& world, Dir d);
  void cancel();
  static void sound(Sound s) {
    if (onSound) onSound(s);
  }

  static constexpr int kPointers = 1 + kTouchSlots;
  struct Hold {
    Handle<UiButton> button;
    bool over = false;  // the pointer is over its button
  };
  bool newWorld(World& world);
  bool isHeld(const UiButton* b) const;

  ObjectHandle selected_;
  std::array<Hold, kPointers> holds_{};
  Handle<UiButton> hoveredButton_;  // under the mouse, for its exit
  const World* world_ = nullptr;
  uint64_t lastFrame_ = 0, lastPointerFrame_ = 0;
  bool stepped_ = false, pointerStepped_ = false;
  Dir held_ = Dir::None;
  double heldTime_ = 0, nextRepeat_ = 0;
  uint64_t heldThrough_ = 0;
};

}  // namespace host
