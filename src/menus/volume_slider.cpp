/*
 * Keeps the stored volume, the slider and the host's master volume in step. On start the store is
 * seeded if it has no value, and the slider then moves to the stored one. ChangeVolume goes the
 * other way, from the slider to the audio and, through Save, to the store.
 */
#include "menus/volume_slider.h"

#include "host/audio.h"
#include "host/scene_object.h"
#include "host/settings.h"
#include "host/ui/ui_slider.h"

namespace {

// Null when the reference gives no object or the object has no UiSlider; Load, Save and
// ChangeVolume then do nothing.
host::UiSlider* sliderOf(const host::ObjectRef& r) {
  host::SceneObject* o = r.get();
  return o ? o->getComponent<host::UiSlider>() : nullptr;
}

}  // namespace

void VolumeSlider::visitFields(host::FieldVisitor& v) { v.field("volumeSlider", volumeSlider); }

bool VolumeSlider::callOperation(std::string_view name) {
  static const host::Operation<VolumeSlider> ops[] = {
      {"Load", &VolumeSlider::Load}, {"Save", &VolumeSlider::Save}, {"ChangeVolume", &VolumeSlider::ChangeVolume}};
  return host::callNamed(this, ops, name);
}

void VolumeSlider::onStart() {
  host::Settings& store = host::Settings::shared();
  // Tests for the key, not the value, so a stored 0 is kept.
  if (!store.hasKey(kKey)) {
    store.setFloat(kKey, kFirstRunVolume);
    store.save();
  }
  Load();
}

void VolumeSlider::Load() {
  if (host::UiSlider* s = sliderOf(volumeSlider)) s->setValue(host::Settings::shared().getFloat(kKey, kFirstRunVolume));
}

void VolumeSlider::Save() {
  host::UiSlider* s = sliderOf(volumeSlider);
  if (!s) return;
  host::Settings& store = host::Settings::shared();
  store.setFloat(kKey, s->value);
  store.save();
}

void VolumeSlider::ChangeVolume() {
  host::UiSlider* s = sliderOf(volumeSlider);
  if (!s) return;
  host::Audio::setMasterVolume(s->value);
  Save();
}

void VolumeSlider::applyStoredVolume() {
  host::Audio::setMasterVolume(host::Settings::shared().getFloat(kKey, kFirstRunVolume));
}
