/*
 * Holds the two volumes and the device flag in atomics, so that one thread can set them while
 * another reads them without a lock.
 */
#include "host/audio.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "host/class_state.h"

namespace host {

GK_CLASS_RESET([] {
  Audio::setMasterVolume(1);
  Audio::setEffectsVolume(1);
});

namespace {
std::atomic<float> master{1.0f};  // read by the audio thread
std::atomic<float> effects{1.0f};
std::atomic<bool> open{false};
}  // namespace

void Audio::setMasterVolume(float volume) {
  // std::clamp would hand NaN through, so it is turned away first; infinities are ignored too.
  if (!std::isfinite(volume)) return;
  master.store(std::clamp(volume, 0.0f, 1.0f));
}
float Audio::masterVolume() { return master.load(); }
void Audio::setEffectsVolume(float volume) {
  if (!std::isfinite(volume)) return;
  effects.store(std::clamp(volume, 0.0f, 1.0f));
}
float Audio::effectsVolume() { return effects.load(); }
void Audio::setDeviceOpen(bool o) { open.store(o); }
bool Audio::deviceOpen() { return open.load(); }

}  // namespace host
