/*
 * Gives each focus event of the interface its menu effect, through a captureless callback that
 * stays installed after installUiSounds returns.
 */
#include "sound/ui_sounds.h"

#include "host/sfx.h"
#include "host/ui/ui_focus.h"
#include "sound/sounds.h"

void installUiSounds() {
  host::UiFocus::onSound = [](host::UiFocus::Sound s) {
    switch (s) {
      case host::UiFocus::Sound::Move: host::Sfx::playUi(sound::kMenuMove); break;
      case host::UiFocus::Sound::Confirm: host::Sfx::playUi(sound::kMenuConfirm); break;
      case host::UiFocus::Sound::Back: host::Sfx::playUi(sound::kMenuBack); break;
    }
  };
}
