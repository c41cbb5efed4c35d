/*
 * Turns a held pointer or a left/right press into a value from 0 to 1. Both routes end in
 * setValue, which clamps, stores, updates the visuals through show and then runs the listeners.
 */
#include "host/ui/ui_slider.h"

#include <algorithm>

#include "host/content.h"
#include "host/display.h"
#include "host/input.h"
#include "host/log.h"
#include "host/scene_object.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_calls.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_rect.h"
#include "host/world.h"

namespace host {

void UiSlider::visitFields(FieldVisitor& v) {
  v.field("value", value).range(0, 1);
  v.field("step", step).above(0).atMost(1).doc("for left and right while focused");
  v.field("fill", fill);
  v.field("handle", handle);
  v.field("calls", calls).check<uiCallsFault>(kCallsForm);
}

void UiSlider::onStart() {
  if (!object().getComponent<UiButton>())
    Log::write("ui: slider \"" + object().name() + "\" has no UiButton on its object: it cannot take the focus");
  show();
}

void UiSlider::onFrame() {
  const UiButton* b = object().getComponent<UiButton>();
  if (!b || !b->pressed()) return;
  const Input& in = object().world().input();
  const char* axis = in.isDown("<Mouse>/leftButton") ? "<Mouse>/position/x"
                     : in.isDown("<Touchscreen>/press") ? "<Touchscreen>/position/x"
                                                        : nullptr;
  if (!axis) return;
  const auto place = placeUi(object(), Display::currentScreenWidth(), Display::currentScreenHeight());
  if (!place || place->box.w <= 0) return;
  // With box.x 200 and box.w 400, a pointer at 300 gives 0.25; one at 700 gives 1.25, which
  // setValue clamps to 1.
  setValue((in.value(axis) - place->box.x) / place->box.w);
}

bool UiSlider::takeNavigation(int dx, int) {
  // A horizontal press is taken even at an end of the range, where setValue finds no change and
  // runs nothing.
  if (dx == 0) return false;
  setValue(value + float(dx) * step);
  return true;
}

void UiSlider::setValue(float v, bool notify) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == value) return;
  value = v;
  show();
  if (!notify) return;
  // The calls may destroy this slider, so its members are read again only while the handle still
  // resolves.
  const Handle<UiSlider> self = handleAs<UiSlider>();
  runUiCalls(object().world(), calls, "slider \"" + object().name() + "\"");
  if (!self) return;
  // Looping over a copy lets a hook change onValueChanged or destroy the slider.
  for (const auto& f : std::vector<std::function<void(float)>>(onValueChanged))
    if (f) f(v);
}

void UiSlider::show() {
  if (SceneObject* f = fill.get())
    if (UiImage* img = f->getComponent<UiImage>()) img->fillAmount = value;
  if (SceneObject* h = handle.get())
    if (UiRect* r = h->getComponent<UiRect>()) r->anchorMin.x = r->anchorMax.x = value;
}

}  // namespace host
