// A slider of the UI with a value from 0 to 1. It needs a UiButton on its object, which
// gives it the focus and the pointer: while it has the focus, left and right (keys, d-pad,
// stick) move the value by `step` instead of moving the focus; while the pointer holds it,
// the value follows the pointer along the object's rectangle, clamped to the ends. The
// fill image shows the value as its fill amount and the handle rides along the track.
// Every change runs the "calls" entries, then the onValueChanged hooks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/ui/ui_focus.h"

namespace host {

class UiSlider : public Component, public UiNavigationTaker {
 public:
  GK_COMPONENT(UiSlider)

  float value = 0;     // tuning: 0..1
  float step = 0.1f;   // tuning: 0..1, the change of one left or right press
  ObjectRef fill;      // tuning: a UiImage filled to the value; may be empty
  ObjectRef handle;    // tuning: a UiRect whose anchors' x follow the value; may be empty
  // tuning: run on every change, each "Object/Path:Operation"
  std::vector<std::string> calls;

  std::vector<std::function<void(float)>> onValueChanged;

  void visitFields(FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;

  // Clamps to 0..1; a change shows itself and, when notify, runs the calls and hooks.
  void setValue(float v, bool notify = true);
  bool takeNavigation(int dx, int dy) override;

 private:
  void show();
};

}  // namespace host
