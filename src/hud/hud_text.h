// Small shared steps of the HUD widgets.
#pragma once

#include <string>

#include "host/fields.h"
#include "host/scene_object.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"

// Shows text on the UiText of the referenced object, if there is one.
inline void showHudText(const host::ObjectRef& widget, const std::string& text) {
  if (host::SceneObject* o = widget.get())
    if (auto* t = o->getComponent<host::UiText>()) t->text = text;
}

// A bar's step: the fill and the "current/max" text while current is within the maximum;
// otherwise current is brought down to it and the display waits for the next frame.
inline void showHudBar(int& current, int maximum, host::UiImage* bar, const host::ObjectRef& number) {
  if (maximum >= current) {
    if (bar) bar->fillAmount = maximum > 0 ? float(current) / float(maximum) : 0.0f;
    showHudText(number, std::to_string(current) + "/" + std::to_string(maximum));
  } else {
    current = maximum;
  }
}
