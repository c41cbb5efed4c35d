// The music's volume by scene, alive for the whole program run: silent in the main menu,
// 0.3 elsewhere (times the master volume). Only the first sound manager stays; one that
// arrives later with a scene removes its object.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

class SoundManager : public host::Component {
 public:
  GK_COMPONENT(SoundManager)

  static constexpr float kMenuVolume = 0;     // 0..1
  static constexpr float kLevelVolume = 0.3f;  // 0..1

  inline static host::Handle<SoundManager> Instance;

  host::ObjectRef audioSource;  // tuning: the object of the music's AudioSource

  void visitFields(host::FieldVisitor& v) override;
  void onCreate() override;
  void onFrame() override;
};
