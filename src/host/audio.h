// The game's audio, platform-free: the master (listener) volume that scales every source.
// The window back-end opens the audio device and mixes; headless runs have none and stay
// silent.
#pragma once

namespace host {

class Audio {
 public:
  // 0..1; values outside are clamped.
  static void setMasterVolume(float volume);
  static float masterVolume();
  // The sound effects' own volume, 0..1, scaled by the master volume too.
  static void setEffectsVolume(float volume);
  static float effectsVolume();

  // Set by the back-end that owns an open audio device.
  static void setDeviceOpen(bool open);
  static bool deviceOpen();
};

}  // namespace host
