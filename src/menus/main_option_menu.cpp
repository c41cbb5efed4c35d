/*
 * Turns the operation names sent by the toggles into one call each on PlayerPreferences, and keeps
 * no copy of the choices here. The way back runs through onActivate, which has `comfort` set the
 * toggles.
 */
#include "menus/main_option_menu.h"

#include "menus/player_preferences.h"

void MainOptionMenu::visitFields(host::FieldVisitor& v) {
  v.field("toggleEnglish", toggleEnglish);
  v.field("toggleChinese", toggleChinese);
  // The comfort rows go through the same visitor as the two toggles, so their fields are given
  // beside these.
  comfort.visitFields(v);
}

bool MainOptionMenu::callOperation(std::string_view name) {
  static const host::Operation<MainOptionMenu> ops[] = {
      {"ChangeToEnglish", &MainOptionMenu::ChangeToEnglish}, {"ChangeToChinese", &MainOptionMenu::ChangeToChinese},
      {"ShakeFull", &MainOptionMenu::ShakeFull},             {"ShakeReduced", &MainOptionMenu::ShakeReduced},
      {"ShakeOff", &MainOptionMenu::ShakeOff},               {"FlashOn", &MainOptionMenu::FlashOn},
      {"FlashOff", &MainOptionMenu::FlashOff}};
  return host::callNamed(this, ops, name);
}

// Done at each activation and not once at the start, so a choice changed while the panel was
// hidden shows correctly.
void MainOptionMenu::onActivate() { comfort.show(toggleEnglish, toggleChinese); }

void MainOptionMenu::ChangeToEnglish() { PlayerPreferences::setLanguage(host::Language::English); }
void MainOptionMenu::ChangeToChinese() { PlayerPreferences::setLanguage(host::Language::Chinese); }
void MainOptionMenu::ShakeFull() { PlayerPreferences::setShake(ShakeMode::Full); }
void MainOptionMenu::ShakeReduced() { PlayerPreferences::setShake(ShakeMode::Reduced); }
void MainOptionMenu::ShakeOff() { PlayerPreferences::setShake(ShakeMode::Off); }
void MainOptionMenu::FlashOn() { PlayerPreferences::setFlash(true); }
void MainOptionMenu::FlashOff() { PlayerPreferences::setFlash(false); }
