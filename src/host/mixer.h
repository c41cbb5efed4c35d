// The mix of every playing AudioSource, platform-free. The main thread says once a frame
// which sources play which clip at what volume (update); a clip met for the first time is
// read from the content and rendered whole on a worker thread (a level theme takes about a
// tenth of a second: no frame waits for it), then kept; its sources start once it is
// ready. The audio device's
// thread then only copies from those buffers (mix): no synthesis, no allocation, and the
// lock it shares with update() is held for a swap. Volume changes, starts and stops ramp
// over 10 ms so they do not click.
#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/audio_source.h"
#include "host/handle.h"

namespace host {

class Content;
class World;

class Mixer {
 public:
  static constexpr double kRampSeconds = 0.01;

  struct Source {
    uint64_t id = 0;   // the same for the same playing source from frame to frame
    std::string clip;  // content path ("audio/level_theme.json")
    float volume = 1;  // 0..1, master volume included
    bool loop = false;
  };
  using Samples = std::vector<float>;  // interleaved L, R at Synth::kSampleRate

  Mixer();

  // Main thread. A clip that is missing or faulty is logged once and stays silent; without
  // content only clips already known play.
  void update(const Content* content, const std::vector<Source>& sources);
  // Main thread, once a frame: every AudioSource of the world that plays (enabled, on an
  // active object, with a clip), at its effectiveVolume().
  void update(const World& world);
  // Main thread: a clip by name without the content (tests, or sounds made in code). A
  // name already known keeps the samples it has (they may be playing).
  void addClip(const std::string& name, std::shared_ptr<const Samples> samples);
  bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }
  // Main thread: waits for the clips being rendered (tests and benchmarks; the game lets
  // update() pick them up when they are done).
  void finishRendering();

  // Audio thread: writes `frames` stereo frames (2 floats each) into out.
  void mix(float* out, size_t frames);
  // Audio thread: the voices still sounding (a stopped one fades out first).
  size_t voiceCount() const { return voices_.size(); }

 private:
  struct Entry {
    uint64_t id;
    const Samples* samples;  // owned by clips_, never dropped while the mixer lives
    float volume;
    bool loop;
    bool operator==(const Entry&) const = default;
  };
  struct Voice {
    uint64_t id;
    const Samples* samples;
    size_t frame = 0;
    float gain = 0, target = 0;
    bool loop = false;
    bool wanted = true;    // still in the latest snapshot
    bool finished = false;  // a clip that does not loop has played through
  };
  const Samples* clipFor(const Content* content, const std::string& path);

  // Main thread only.
  std::map<std::string, std::shared_ptr<const Samples>, std::less<>> clips_;
  std::vector<Entry> sent_;
  struct Rendering {
    std::string path;
    std::future<std::shared_ptr<const Samples>> samples;
  };
  std::vector<Rendering> rendering_;
  // The world's AudioSources, found again whenever its objects change.
  const World* world_ = nullptr;
  uint64_t structure_ = 0;
  std::vector<Handle<AudioSource>> sources_;
  std::vector<Source> playing_;

  // Shared, under the lock: the latest snapshot and whether mix() has taken it.
  std::mutex lock_;
  std::vector<Entry> pending_;
  bool fresh_ = false;

  // Audio thread only.
  std::vector<Entry> current_;
  std::vector<Voice> voices_;
};

}  // namespace host
