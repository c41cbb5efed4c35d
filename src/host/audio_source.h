// A sound or music source on an object, with its own volume (scaled by the master volume).
#pragma once

#include <string>

#include "host/component.h"

namespace host {

class AudioSource : public Component {
 public:
  GK_COMPONENT(AudioSource)

  std::string clip;          // tuning: what to play ("" for nothing yet)
  float volume = 1;          // tuning: 0..1
  bool loop = false;         // tuning
  bool playOnStart = false;  // tuning

  void visitFields(FieldVisitor& v) override;
  void onStart() override;
  void onDeactivate() override { playing_ = false; }

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  // What the mixer uses: volume times the master volume.
  float effectiveVolume() const;

 private:
  bool playing_ = false;
};

}  // namespace host
