/*
 * Runs the opening of an audio device on its own thread and the feeding of its mixer on the
 * caller's. start() launches the opener, poll() joins it once the finished flag is up and then
 * passes on the World's sources, and close() undoes whatever was opened. Until that flag is set,
 * the device id and the message belong to the opener.
 */
#include "host/sdl/sdl_audio.h"

#include "host/audio.h"
#include "host/log.h"
#include "host/sfx.h"
#include "host/world.h"

namespace host {

// A stereo float frame takes 8 bytes, so a buffer of 8192 bytes asks the mixer for 1024 frames.
void SdlAudioDevice::callback(void* self, Uint8* stream, int bytes) {
  // Every playing source, each at its volume times the master volume.
  static_cast<SdlAudioDevice*>(self)->mixer_.mix(reinterpret_cast<float*>(stream),
                                                  size_t(bytes) / (2 * sizeof(float)));
}

bool SdlAudioDevice::tryOpen() {
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The last 0 allows no change of format: SDL converts for the hardware, so the callback can
  // count on float stereo.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    subsystem_ = true;
    if (tryOpen()) {
      const char* driver = SDL_GetCurrentAudioDriver();
      message_ = std::string("audio: playing through ") + (driver ? driver : "an unnamed driver");
      return;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
  // No sound card or sound server: keep a device all the same, a silent one.
  std::string why = SDL_GetError();
  // SDL_AudioInit bypasses the subsystem's count, hence a flag of its own and SDL_AudioQuit in
  // close().
  if (SDL_AudioInit("dummy") == 0) {
    lowLevel_ = true;
    if (tryOpen()) {
      message_ = "audio: no output device (" + why + "); playing into the silent device";
      return;
    }
  }
  message_ = std::string("audio: cannot open an audio device: ") + SDL_GetError();
}

void SdlAudioDevice::start() {
  if (opener_.joinable() || device_) return;
  finished_ = false;
  opener_ = std::thread([this] {
    open();
    Audio::setDeviceOpen(device_ != 0);
    SDL_TLSCleanup();  // SDL's error text of this thread
    // The release pairs with the acquire in poll(), which makes message_ and device_ visible
    // there.
    finished_.store(true, std::memory_order_release);
  });
}

void SdlAudioDevice::poll() {
  if (!reported_ && finished_.load(std::memory_order_acquire)) {
    reported_ = true;
    opener_.join();
    Log::write(message_);
  }
  if (!reported_ || !device_) return;
  if (const World* world = World::current()) {
    // The effects are rendered once, the first time there is content to read them from.
    if (const Content* content = world->content()) {
      mixer_.loadEffects(*content);
      Sfx::attach(&mixer_);
    }
    mixer_.update(*world);
  } else {
    mixer_.update(nullptr, {});
  }
}

void SdlAudioDevice::close() {
  if (opener_.joinable()) {
    opener_.join();
    if (!reported_) Log::write(message_);
    reported_ = true;
  }
  Sfx::attach(nullptr);
  // SDL waits for a running callback here, so mixer_ is not read afterwards.
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (lowLevel_) SDL_AudioQuit();
  subsystem_ = lowLevel_ = false;
  Audio::setDeviceOpen(false);
}

}  // namespace host
