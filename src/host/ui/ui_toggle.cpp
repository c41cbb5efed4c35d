/*
 * Flips a state on each click of the button beside it and keeps groups exclusive. wire puts click
 * on the button, click applies the group rule, and setIsOn stores the state, switches the others
 * off and runs the listeners.
 */
#include "host/ui/ui_toggle.h"

#include "host/content.h"
#include "host/log.h"
#include "host/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_calls.h"
#include "host/world.h"

namespace host {

namespace {

const SceneObject* canvasOf(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parentObject())
    if (p->getComponent<Canvas>()) return p;
  return nullptr;
}

}  // namespace

void UiToggle::visitFields(FieldVisitor& v) {
  v.field("isOn", isOn);
  v.field("group", group).doc("one of a group under the same canvas is on");
  v.field("graphic", graphic);
  v.field("calls", calls).check<uiCallsFault>(kCallsForm);
}

void UiToggle::wire() {
  // Tried in onCreate and again in onStart, in case the button came later; a second hook would
  // flip the toggle twice per click.
  if (wired_) return;
  UiButton* b = object().getComponent<UiButton>();
  if (!b) return;
  wired_ = true;
  // The hook holds a handle, as the button may outlive the toggle.
  b->onClick.push_back([h = handleAs<UiToggle>()] {
    if (UiToggle* t = h.get()) t->click();
  });
}

void UiToggle::onStart() {
  wire();
  if (!wired_) Log::write("ui: toggle \"" + object().name() + "\" has no UiButton on its object: it cannot be clicked");
  showGraphic();
}

void UiToggle::click() {
  if (!group.empty() && isOn) return;
  setIsOn(!isOn);
}

void UiToggle::setIsOn(bool on, bool notify) {
  if (on == isOn) return;
  isOn = on;
  showGraphic();
  const Handle<UiToggle> self = handleAs<UiToggle>();
  if (on && !group.empty()) {
    const SceneObject* canvas = canvasOf(object());
    // The nested calls pass false, so they never walk the group again. Their listeners may destroy
    // this toggle, hence the check of self below.
    for (SceneObject* o : object().world().allObjects())
      if (UiToggle* t = o->getComponent<UiToggle>(); t && t != this && t->group == group && canvasOf(*o) == canvas)
        t->setIsOn(false, notify);
  }
  if (!notify || !self) return;
  runUiCalls(object().world(), calls, "toggle \"" + object().name() + "\"");
  if (!self) return;
  for (const auto& f : std::vector<std::function<void(bool)>>(onValueChanged))
    if (f) f(on);
}

void UiToggle::showGraphic() {
  if (SceneObject* g = graphic.get()) g->setActive(isOn);
}

}  // namespace host
