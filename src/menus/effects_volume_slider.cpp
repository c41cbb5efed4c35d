/*
 * Carries the effects volume between a UiSlider and PlayerPreferences: onStart puts the stored
 * value into the slider, and the operation "ChangeVolume" writes the slider's value back. With no
 * slider found, both do nothing.
 */
#include "menus/effects_volume_slider.h"

#include "host/scene_object.h"
#include "host/ui/ui_slider.h"
#include "menus/player_preferences.h"

void EffectsVolumeSlider::visitFields(host::FieldVisitor& v) { v.field("effectsSlider", effectsSlider); }

bool EffectsVolumeSlider::callOperation(std::string_view name) {
  static const host::Operation<EffectsVolumeSlider> ops[] = {{"ChangeVolume", &EffectsVolumeSlider::ChangeVolume}};
  return host::callNamed(this, ops, name);
}

void EffectsVolumeSlider::onStart() {
  if (host::SceneObject* o = effectsSlider.get())
    if (auto* s = o->getComponent<host::UiSlider>()) s->setValue(PlayerPreferences::effectsVolume(), false);
}

void EffectsVolumeSlider::ChangeVolume() {
  // The operation brings no value with it, so the new volume is read from the slider itself.
  host::SceneObject* o = effectsSlider.get();
  if (auto* s = o ? o->getComponent<host::UiSlider>() : nullptr) PlayerPreferences::setEffectsVolume(s->value);
}
