// The sound effects' own volume on an options panel: the slider shows the stored value
// when the panel starts, and a change sets the effects volume and stores it at once. The
// master volume of the panel's other slider scales the effects too.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/fields.h"

class EffectsVolumeSlider : public host::Component {
 public:
  GK_COMPONENT(EffectsVolumeSlider)

  host::ObjectRef effectsSlider;  // tuning: the UiSlider's object

  // Bound to the slider's value change.
  void ChangeVolume();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onStart() override;
};
