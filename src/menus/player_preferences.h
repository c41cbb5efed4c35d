// The player's choices kept between runs, beside "musicVolume" in the settings store: the
// language ("language": 0 English, 1 Chinese), the camera shake ("screenShake": 0 full,
// 1 reduced, 2 off) and the hurt flash ("screenFlash": 1 on, 0 off). A missing or
// unreadable value is the default: English, full shake, flash on. The sound effects' own
// volume ("effectsVolume", 0..1, default 1) is kept there too. Each change is applied at
// once and written to the store.
#pragma once

#include "host/strings.h"

enum class ShakeMode { Full = 0, Reduced = 1, Off = 2 };

class PlayerPreferences {
 public:
  static constexpr const char* kLanguageKey = "language";
  static constexpr const char* kShakeKey = "screenShake";
  static constexpr const char* kFlashKey = "screenFlash";
  static constexpr const char* kEffectsVolumeKey = "effectsVolume";
  // How far a reduced shake moves the camera, as a share of the full one.
  static constexpr float kReducedShake = 0.35f;

  // Reads the store: the texts switch to the stored language, the controls take the stored
  // bindings (program start).
  static void applyStored();

  static host::Language language();
  static void setLanguage(host::Language l);

  static ShakeMode shake();
  static void setShake(ShakeMode m);
  // The share of a shake's full movement the camera makes: 1, kReducedShake or 0.
  static float shakeScale();

  static bool flash();
  static void setFlash(bool on);

  static float effectsVolume();
  static void setEffectsVolume(float volume);
};
