/*
 * Turns a source's tuning into a playing flag and a mixing volume.
 */
#include "host/audio_source.h"

#include <algorithm>

#include "host/audio.h"
#include "host/content.h"

namespace host {

void AudioSource::visitFields(FieldVisitor& v) {
  v.field("clip", clip).doc("a music clip, \"audio/NAME.json\"");
  v.field("volume", volume).range(0, 1);
  v.field("loop", loop);
  v.field("playOnStart", playOnStart);
}

void AudioSource::onStart() {
  if (playOnStart) play();
}

// A volume of 2 under a master of 0.5 gives 1 * 0.5 = 0.5.
float AudioSource::effectiveVolume() const { return std::clamp(volume, 0.0f, 1.0f) * Audio::masterVolume(); }

}  // namespace host
