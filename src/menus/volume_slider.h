// The volume slider of an options panel: shows the stored "musicVolume" and, when the
// player moves it, sets the master volume and stores the value. The program applies the
// stored value to the master volume when it starts.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/fields.h"

class VolumeSlider : public host::Component {
 public:
  GK_COMPONENT(VolumeSlider)

  static constexpr const char* kKey = "musicVolume";
  static constexpr float kFirstRunVolume = 0.5f;  // 0..1

  host::ObjectRef volumeSlider;  // tuning: the UiSlider's object

  // Slider value = the stored volume. Setting the slider counts as a change like any
  // other, so ChangeVolume follows when the stored value differs from the slider's.
  void Load();
  // Stores the slider's value.
  void Save();
  // Bound to the slider's value change: master volume = slider value, then Save.
  void ChangeVolume();
  // At program start: master volume = the stored volume (the first-run volume when none is
  // stored), so the first note already plays as loud as the player chose. Writes nothing.
  static void applyStoredVolume();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onStart() override;
};
