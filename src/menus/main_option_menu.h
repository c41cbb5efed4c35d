// The main menu's options panel: the language toggles and the comfort rows. Choosing a
// language switches every text on screen at once and is kept for the next run; the shake
// and flash choices are kept too and followed by CameraShake and ScreenFlash. Each group
// of toggles keeps exactly one of them on; when the panel shows they are set from the
// stored choices.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "menus/option_toggles.h"

class MainOptionMenu : public host::Component {
 public:
  GK_COMPONENT(MainOptionMenu)

  host::ObjectRef toggleEnglish;  // tuning: the English toggle
  host::ObjectRef toggleChinese;  // tuning: the Chinese toggle
  OptionToggles comfort;          // tuning: the shake and flash rows

  void ChangeToEnglish();
  void ChangeToChinese();
  void ShakeFull();
  void ShakeReduced();
  void ShakeOff();
  void FlashOn();
  void FlashOff();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onActivate() override;
};
