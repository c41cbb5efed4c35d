#include "host/audio_source.h"

#include <algorithm>

#include "host/audio.h"
#include "host/content.h"

namespace host {

void AudioSource::visitFields(FieldVisitor& v) {
  v.field("clip", clip);
  v.field("volume", volume);
  v.field("loop", loop);
  v.field("playOnStart", playOnStart);
}

void AudioSource::validate(FieldErrors& e) const {
  if (!(volume >= 0 && volume <= 1)) e.fail("volume", "expected a volume from 0 to 1");
}

void AudioSource::onStart() {
  if (playOnStart) play();
}

float AudioSource::effectiveVolume() const { return std::clamp(volume, 0.0f, 1.0f) * Audio::masterVolume(); }

}  // namespace host
