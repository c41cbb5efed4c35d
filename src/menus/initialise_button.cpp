/*
 * Each frame either records the focused widget or, when there is none, selects the recorded one
 * again.
 */
#include "menus/initialise_button.h"

#include "host/scene_object.h"
#include "host/ui/ui_focus.h"
#include "host/world.h"

// A new object fills the handle until a first widget is focused.
void InitialiseButton::onStart() { lastselect = object().world().createObject("lastselect")->handle(); }

void InitialiseButton::onFrame() {
  host::UiFocus& f = host::UiFocus::current();
  if (host::SceneObject* s = f.selected()) lastselect = s->handle();
  else f.select(lastselect);
}
