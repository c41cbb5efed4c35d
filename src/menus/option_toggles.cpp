/*
 * Reads the stored language, shake and flash choices on each show and turns them into one on/off
 * value per toggle. The comfort toggles are fields here, while the owning panel passes in its
 * language pair.
 */
#include "menus/option_toggles.h"

#include "host/scene_object.h"
#include "host/ui/ui_toggle.h"
#include "menus/player_preferences.h"

namespace {

// An empty reference or an object without a UiToggle is skipped. The false keeps the toggle's
// calls from running, which would otherwise store the same choice again.
void setQuietly(const host::ObjectRef& r, bool on) {
  if (host::SceneObject* o = r.get())
    if (auto* t = o->getComponent<host::UiToggle>()) t->setIsOn(on, false);
}

}  // namespace

void OptionToggles::visitFields(host::FieldVisitor& v) {
  v.field("toggleShakeFull", toggleShakeFull);
  v.field("toggleShakeReduced", toggleShakeReduced);
  v.field("toggleShakeOff", toggleShakeOff);
  v.field("toggleFlashOn", toggleFlashOn);
  v.field("toggleFlashOff", toggleFlashOff);
}

void OptionToggles::show(const host::ObjectRef& toggleEnglish, const host::ObjectRef& toggleChinese) const {
  const bool chinese = PlayerPreferences::language() == host::Language::Chinese;
  setQuietly(toggleEnglish, !chinese);
  setQuietly(toggleChinese, chinese);
  const ShakeMode shake = PlayerPreferences::shake();
  setQuietly(toggleShakeFull, shake == ShakeMode::Full);
  setQuietly(toggleShakeReduced, shake == ShakeMode::Reduced);
  setQuietly(toggleShakeOff, shake == ShakeMode::Off);
  const bool flash = PlayerPreferences::flash();
  setQuietly(toggleFlashOn, flash);
  setQuietly(toggleFlashOff, !flash);
}
