// The choice toggles an options panel shares between the main menu's and the pause menu's:
// the language pair and the comfort rows (screen shake full / reduced / off, screen flash
// on / off). When the panel shows, each group's toggle is set from the stored choice without
// running its calls; a toggle's calls then make the choice.
#pragma once

#include "host/fields.h"

class OptionToggles {
 public:
  host::ObjectRef toggleShakeFull, toggleShakeReduced, toggleShakeOff;  // tuning: the shake row
  host::ObjectRef toggleFlashOn, toggleFlashOff;                        // tuning: the flash row

  void visitFields(host::FieldVisitor& v);
  // Sets every toggle, the two language toggles included, from the stored choices.
  void show(const host::ObjectRef& toggleEnglish, const host::ObjectRef& toggleChinese) const;
};
