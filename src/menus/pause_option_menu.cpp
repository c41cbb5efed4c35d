/*
 * Connects the options panel's toggles to PlayerPreferences in both directions. Activation copies
 * the stored choices onto the toggles; the named operations write a new choice back, and nothing
 * is cached in between.
 */
#include "menus/pause_option_menu.h"

#include "menus/player_preferences.h"

void PauseOptionMenu::visitFields(host::FieldVisitor& v) {
  v.field("toggleEnglish", toggleEnglish);
  v.field("toggleChinese", toggleChinese);
  // The shared toggles are visited with the same visitor as the language pair, so their field
  // names must stay distinct from those two.
  comfort.visitFields(v);
}

bool PauseOptionMenu::callOperation(std::string_view name) {
  // These strings are the lookup keys, so renaming a method must not change its string while
  // anything still calls by it.
  static const host::Operation<PauseOptionMenu> ops[] = {
      {"ChangeToEnglish", &PauseOptionMenu::ChangeToEnglish}, {"ChangeToChinese", &PauseOptionMenu::ChangeToChinese},
      {"ShakeFull", &PauseOptionMenu::ShakeFull},             {"ShakeReduced", &PauseOptionMenu::ShakeReduced},
      {"ShakeOff", &PauseOptionMenu::ShakeOff},               {"FlashOn", &PauseOptionMenu::FlashOn},
      {"FlashOff", &PauseOptionMenu::FlashOff}};
  return host::callNamed(this, ops, name);
}

void PauseOptionMenu::onActivate() { comfort.show(toggleEnglish, toggleChinese); }

void PauseOptionMenu::ChangeToEnglish() { PlayerPreferences::setLanguage(host::Language::English); }
void PauseOptionMenu::ChangeToChinese() { PlayerPreferences::setLanguage(host::Language::Chinese); }
void PauseOptionMenu::ShakeFull() { PlayerPreferences::setShake(ShakeMode::Full); }
void PauseOptionMenu::ShakeReduced() { PlayerPreferences::setShake(ShakeMode::Reduced); }
void PauseOptionMenu::ShakeOff() { PlayerPreferences::setShake(ShakeMode::Off); }
void PauseOptionMenu::FlashOn() { PlayerPreferences::setFlash(true); }
void PauseOptionMenu::FlashOff() { PlayerPreferences::setFlash(false); }
