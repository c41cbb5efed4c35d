/*
 * Keeps one music manager across scene loads and sets its source's volume from the scene index,
 * where 0 selects the menu volume.
 */
#include "menus/sound_manager.h"

#include "host/audio_source.h"
#include "host/class_state.h"
#include "host/scene_object.h"
#include "host/world.h"

GK_CLASS_RESET([] { SoundManager::Instance = {}; });

void SoundManager::visitFields(host::FieldVisitor& v) { v.field("audioSource", audioSource); }

void SoundManager::onCreate() {
  if (!Instance) {
    object().setSurviveLoads();
    Instance = handleAs<SoundManager>();
  } else {
    object().world().destroy(objectHandle());
  }
}

void SoundManager::onFrame() {
  host::SceneObject* o = audioSource.get();
  host::AudioSource* source = o ? o->getComponent<host::AudioSource>() : nullptr;
  if (!source) return;
  // Written every frame, so a scene change needs no separate notice and a volume set elsewhere
  // does not last.
  source->volume = object().world().sceneIndex() == 0 ? kMenuVolume : kLevelVolume;
}
