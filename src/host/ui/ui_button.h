// A selectable button. Its colours tint a UiImage on the same object by state: disabled
// (not interactable), pressed, highlighted (selected by the keyboard and pad focus),
// hovered (under the mouse) or normal. Hover has a look of its own, so a button under the
// mouse never looks like the selected one. A click calls, in order: the operation on the target object, each "calls" entry,
// then the code hooks of onClick. Pointer and keyboard input reach it through UiFocus.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/math.h"
#include "host/render/color.h"

namespace host {

// A pointer event handed to a button by UiFocus. Pointer 0 is the mouse, 1 + n the touch
// slot n (see kTouchSlots).
struct UiPointerEvent {
  int pointer = 0;
  Vec2 position;   // window pixels from the lower-left corner
  int clickCount = 1;  // the platform's count for the press: 2 for the second of a double click
};

class UiButton : public Component {
 public:
  GK_COMPONENT(UiButton)

  bool interactable = true;                                 // tuning
  std::vector<float> normalColor{1, 1, 1, 1};               // tuning: r, g, b, a, each 0..1
  std::vector<float> highlightedColor{0.96f, 0.96f, 0.96f, 1};  // tuning: r, g, b, a, each 0..1
  std::vector<float> hoveredColor{0.88f, 0.88f, 0.92f, 1};      // tuning: r, g, b, a, each 0..1
  std::vector<float> pressedColor{0.78f, 0.78f, 0.78f, 1};  // tuning: r, g, b, a, each 0..1
  std::vector<float> disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  // tuning: r, g, b, a, each 0..1
  ObjectRef target;       // tuning: the object whose component runs `operation`
  std::string operation;  // tuning: a public operation of one of target's components
  // tuning: more calls, each "Object/Path:Operation"; the path's first name is a top-level
  // object of the World
  std::vector<std::string> calls;

  // Code to run on a click, after the named operations.
  std::vector<std::function<void()>> onClick;

  void visitFields(FieldVisitor& v) override;
  void validate(FieldErrors& e) const override;
  void onActivate() override { refreshTint(false); }
  void onDeactivate() override;

  // Live (object active, component on) and interactable.
  bool clickable() const;
  // Runs the click when clickable; false otherwise.
  bool click();

  // Pointer events, called by UiFocus in the input phase of the frame (before the input
  // actions), one pointer at a time: down when a pointer goes down on the button, up when
  // that pointer goes up (wherever it is), exit when it leaves the button while down (or the
  // mouse stops hovering), click when it goes up on the button. A button derived from this
  // one may take them over; the base gives the pressed look (UiFocus keeps it) and clicks.
  // onPointerClick and onSubmit return whether a click happened, for the interface's sound.
  virtual void onPointerDown(const UiPointerEvent&) {}
  virtual void onPointerUp(const UiPointerEvent&) {}
  virtual void onPointerExit(const UiPointerEvent&) {}
  virtual bool onPointerClick(const UiPointerEvent&) { return click(); }
  // Enter, Space or the pad's south button on the selected button.
  virtual bool onSubmit() { return click(); }
  // Once a frame while a pointer holds the button, in the input phase before that frame's
  // pointer events: the frame's time has moved on, so what a held press does after a while
  // happens before a release seen in the same frame can end the press.
  virtual void onHeldFrame() {}
  // Code listening to the pointer events, called after the button's own handling.
  using PointerListener = std::function<void(const UiPointerEvent&)>;
  std::vector<PointerListener> pointerDownListeners, pointerUpListeners, pointerExitListeners;
  // What UiFocus calls: the hook, then the listeners.
  void pointerDown(const UiPointerEvent& e) { onPointerDown(e), tell(pointerDownListeners, e); }
  void pointerUp(const UiPointerEvent& e) { onPointerUp(e), tell(pointerUpListeners, e); }
  void pointerExit(const UiPointerEvent& e) { onPointerExit(e), tell(pointerExitListeners, e); }

  // Pointer state, kept by UiFocus.
  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }
  void setPointerState(bool hovered, bool pressed) {
    hovered_ = hovered;
    pressed_ = pressed;
  }
  // The colour of the present state, laid on the image of the same object.
  Color stateColor(bool selected) const;
  void refreshTint(bool selected);

 protected:
  static void tell(const std::vector<PointerListener>& list, const UiPointerEvent& e) {
    for (const PointerListener& f : std::vector<PointerListener>(list))
      if (f) f(e);
  }
  // The click's work without the clickable test: the target's operation, the calls, the hooks.
  void runClick();
  // Runs each "Object/Path:Operation" of the list, naming this button in any log line.
  void runCalls(const std::vector<std::string>& list);

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

// Calls a public operation by name on the first component of the object that has it;
// false (and a log line naming who asked) when none has.
bool callOnObject(SceneObject& target, std::string_view operation, std::string_view caller);

}  // namespace host
