#include "menus/main_option_menu.h"

void MainOptionMenu::visitFields(host::FieldVisitor& v) {
  v.field("toggleEnglish", toggleEnglish);
  v.field("toggleChinese", toggleChinese);
}

bool MainOptionMenu::callOperation(std::string_view name) {
  static const host::Operation<MainOptionMenu> ops[] = {{"ChangeToEnglish", &MainOptionMenu::ChangeToEnglish},
                                                      {"ChangeToChinese", &MainOptionMenu::ChangeToChinese}};
  return host::callNamed(this, ops, name);
}

// The menus show both languages side by side, so a choice has nothing to switch yet.
void MainOptionMenu::ChangeToEnglish() {}
void MainOptionMenu::ChangeToChinese() {}
