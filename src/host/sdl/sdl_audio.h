// The audio device of windowed runs: 48 kHz stereo floats, mixed by a Mixer. Once a frame
// (poll) the device tells the mixer which AudioSources of the current World play, at their
// effective volume (the master volume included); the device's callback thread only copies
// from the mixer's rendered clips. When no real output is available it opens SDL's silent
// "dummy" driver instead, so the device is there either way. Opening may take a while
// (sound servers, missing cards), so it runs on a thread of its own while the game goes on.
#pragma once

#include <SDL.h>

#include <atomic>
#include <string>
#include <thread>

#include "host/mixer.h"

namespace host {

class SdlAudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() { close(); }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Starts opening the device in the background.
  void start();
  // Logs the outcome once opening has finished and hands the mixer the playing sources;
  // call once a frame, after the World's frame.
  void poll();
  void close();
  bool isOpen() const { return device_ != 0; }

 private:
  static void callback(void* self, Uint8* stream, int bytes);
  void open();
  bool tryOpen();

  std::thread opener_;
  std::atomic<bool> finished_{false};
  bool reported_ = false;
  std::string message_;  // written by the opener before finished_
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false, lowLevel_ = false;
  Mixer mixer_;
};

}  // namespace host
