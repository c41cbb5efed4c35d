// The pause menu's options panel: the language toggles. Choosing a language changes nothing in the game's
// state; the toggles' group keeps exactly one of them on.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/fields.h"

class PauseOptionMenu : public host::Component {
 public:
  GK_COMPONENT(PauseOptionMenu)

  host::ObjectRef toggleEnglish;  // tuning: the English toggle
  host::ObjectRef toggleChinese;  // tuning: the Chinese toggle

  void ChangeToEnglish();
  void ChangeToChinese();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
};
