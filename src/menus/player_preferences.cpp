/*
 * Reads and writes the player's choices as floats in the shared settings store. Getters go to the
 * store on each call and turn odd values into usable ones; language and volume setters also hand
 * the value to the host before saving.
 */
#include "menus/player_preferences.h"

#include <algorithm>
#include <cmath>

#include "host/audio.h"
#include "host/log.h"
#include "host/settings.h"
#include "player/control_bindings.h"

namespace {

void store(const char* key, float value) {
  // Saves after each single value, so a choice does not depend on a later save.
  host::Settings& s = host::Settings::shared();
  s.setFloat(key, value);
  s.save();
}

}  // namespace

void PlayerPreferences::applyStored() {
  host::Strings::setLanguage(language());
  ControlBindings::loadStored();
  host::Audio::setEffectsVolume(effectsVolume());
}

float PlayerPreferences::effectsVolume() {
  const float v = host::Settings::shared().getFloat(kEffectsVolumeKey, 1);
  // The finite test comes first because clamp would pass NaN through. A stored 1.7 gives 1, -0.2
  // gives 0, and NaN or infinity gives 1.
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

void PlayerPreferences::setEffectsVolume(float volume) {
  host::Audio::setEffectsVolume(volume);
  // Stores the volume the audio side reports after the change, not the argument, so the two agree.
  store(kEffectsVolumeKey, host::Audio::effectsVolume());
}

host::Language PlayerPreferences::language() {
  return host::Strings::fromNumber(host::Settings::shared().getFloat(kLanguageKey, 0));
}

void PlayerPreferences::setLanguage(host::Language l) {
  // Compared before the switch below, after which there would be no difference left to log.
  if (l != host::Strings::language()) host::Log::write(std::string("language: ") + host::Strings::code(l));
  host::Strings::setLanguage(l);
  store(kLanguageKey, float(int(l)));
}

ShakeMode PlayerPreferences::shake() {
  // Rounding reads 1.2 as Reduced; a result other than 1 or 2, NaN included, falls through to
  // Full.
  const float v = std::round(host::Settings::shared().getFloat(kShakeKey, 0));
  if (v == 1) return ShakeMode::Reduced;
  if (v == 2) return ShakeMode::Off;
  return ShakeMode::Full;
}

void PlayerPreferences::setShake(ShakeMode m) { store(kShakeKey, float(int(m))); }

float PlayerPreferences::shakeScale() {
  switch (shake()) {
    case ShakeMode::Reduced: return kReducedShake;
    case ShakeMode::Off: return 0;
    default: return 1;
  }
}

bool PlayerPreferences::flash() { return host::Settings::shared().getFloat(kFlashKey, 1) != 0; }

void PlayerPreferences::setFlash(bool on) { store(kFlashKey, on ? 1.0f : 0.0f); }
