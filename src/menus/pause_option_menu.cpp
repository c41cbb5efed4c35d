#include "menus/pause_option_menu.h"

void PauseOptionMenu::visitFields(host::FieldVisitor& v) {
  v.field("toggleEnglish", toggleEnglish);
  v.field("toggleChinese", toggleChinese);
}

bool PauseOptionMenu::callOperation(std::string_view name) {
  static const host::Operation<PauseOptionMenu> ops[] = {{"ChangeToEnglish", &PauseOptionMenu::ChangeToEnglish},
                                                      {"ChangeToChinese", &PauseOptionMenu::ChangeToChinese}};
  return host::callNamed(this, ops, name);
}

// The menus show both languages side by side, so a choice has nothing to switch yet.
void PauseOptionMenu::ChangeToEnglish() {}
void PauseOptionMenu::ChangeToChinese() {}
