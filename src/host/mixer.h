// The mix of every playing AudioSource, platform-free. The main thread says once a frame
// which sources play which clip at what volume (update); a clip met for the first time is
// read from the content and rendered whole on a worker thread (a level theme takes about a
// tenth of a second: no frame waits for it), kept as 16-bit samples (half the memory of
// floats: 8 MB for a 45 s theme), and its sources start once it is ready. When the World's
// objects change (a scene load) the clips no AudioSource of the World names any more are
// dropped, and rendered again should a later scene play them; their memory is freed on the
// main thread once the audio thread has been seen to play no voice of them. The audio
// device's thread then only copies from those buffers (mix): no synthesis, no allocation, no
// freeing, and the lock it shares with update() is held for a swap. Volume changes, starts
// and stops ramp over 10 ms so they do not click.
//
// Sound effects go beside the sources: every effect of the content is rendered once, on a
// worker thread, when the device opens (loadEffects); playEffect() then hands the audio
// thread a request through a fixed ring, with no lock and no allocation on either side.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
  using ClipSamples = std::vector<int16_t>;  // the same as 16-bit samples: x / 32767
  static constexpr float kClipScale = 1.0f / 32767.0f;

  Mixer();

  // Main thread. A clip that is missing or faulty is logged once and stays silent; without
  // content only clips already known play.
  void update(const Content* content, const std::vector<Source>& sources);
  // Main thread, once a frame: every AudioSource of the world that plays (enabled, on an
  // active object, with a clip), at its effectiveVolume().
  void update(const World& world);
  // Main thread: a clip by name without the content (tests, or sounds made in code), kept
  // as 16-bit samples and never dropped (there is nothing to render it again from). A name
  // already known keeps the samples it has (they may be playing).
  void addClip(const std::string& name, std::shared_ptr<const Samples> samples);
  // Main thread: whether the clip is rendered and kept (a known fault counts too).
  bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }
  // Main thread: the memory of the clips kept, and of those dropped but not yet freed.
  size_t clipBytes() const;
  size_t retiredClips() const { return retired_.size(); }
  // Main thread: waits for the clips and effects being rendered (tests and benchmarks; the game lets
  // update() pick them up when they are done).
  void finishRendering();

  // Sound effects. At most kEffectCopies of one effect sound at once (a further play cuts
  // the oldest), at most kEffectVoices in all (the oldest gives way).
  static constexpr int kEffectCopies = 3;
  static constexpr size_t kEffectVoices = 24;
  using EffectList = std::vector<std::pair<std::string, std::shared_ptr<const Samples>>>;
  // Main thread: starts rendering every effect of audio/sfx/ (once; later calls do nothing).
  // Faulty files are logged and left out.
  void loadEffects(const Content& content);
  // Main thread: an effect by name, mono samples (tests, or effects made in code); a name
  // already known keeps its samples.
  void addEffect(const std::string& name, std::shared_ptr<const Samples> mono, float pitchVariance = 0);
  bool hasEffect(std::string_view name);
  // Main thread: plays the effect once at these channel gains (0..1), pitched up or down at
  // random by up to its pitch variance. False when the effect is unknown or not rendered yet,
  // or the request ring is full.
  bool playEffect(std::string_view name, float left, float right);

  // Audio thread: writes `frames` stereo frames (2 floats each) into out.
  void mix(float* out, size_t frames);
  // Audio thread: the voices still sounding (a stopped one fades out first).
  size_t voiceCount() const { return voices_.size(); }
  // Audio thread: the effects sounding now.
  size_t effectVoiceCount() const;

 private:
  struct Entry {
    uint64_t id;
    const ClipSamples* samples;  // owned by clips_ (or retired_ until the audio thread lets go)
    float volume;
    bool loop;
    bool operator==(const Entry&) const = default;
  };
  struct Voice {
    uint64_t id;
    const ClipSamples* samples;
    size_t frame = 0;
    float gain = 0, target = 0;
    bool loop = false;
    bool wanted = true;    // still in the latest snapshot
    bool finished = false;  // a clip that does not loop has played through
  };
  const ClipSamples* clipFor(const Content* content, const std::string& path);
  void dropUnnamedClips();
  void freeRetired();
  void collectEffects();
  void mixEffects(float* out, size_t frames);

  struct Effect {
    std::shared_ptr<const Samples> samples;  // mono
    float pitchVariance = 0;                 // semitones
  };
  struct EffectRequest {
    const Samples* samples = nullptr;
    float left = 0, right = 0, rate = 1;
  };
  struct EffectVoice {
    const Samples* samples = nullptr;  // null: free
    double position = 0;               // frames into the samples
    float rate = 1, left = 0, right = 0;
    float fade = 1;    // 1 while it plays; falls to 0 once it is cut
    bool cut = false;  // a newer copy took its place
    uint64_t order = 0;
  };

  // Main thread only.
  struct Clip {
    std::shared_ptr<const ClipSamples> samples;  // null: a missing or faulty clip (logged once)
    bool pinned = false;                         // added by hand: never dropped
  };
  std::map<std::string, Clip, std::less<>> clips_;
  // Dropped clips, freed once the audio thread has settled on a snapshot sent after the drop.
  struct Retired {
    std::shared_ptr<const ClipSamples> samples;
    uint64_t after;  // the snapshot serial that no longer names it
  };
  std::vector<Retired> retired_;
  uint64_t snapshot_ = 0;  // serial of the last snapshot handed to mix()
  std::vector<Entry> sent_;
  struct Rendering {
    std::string path;
    std::future<std::shared_ptr<const ClipSamples>> samples;
  };
  std::vector<Rendering> rendering_;
  // The world's AudioSources, found again whenever its objects change.
  const World* world_ = nullptr;
  uint64_t structure_ = 0;
  std::vector<Handle<AudioSource>> sources_;
  std::vector<Source> playing_;

  std::map<std::string, Effect, std::less<>> effects_;
  struct EffectsRendering {
    std::future<EffectList> list;
    std::vector<float> variances;  // in the list's order
  };
  std::optional<EffectsRendering> effectsRendering_;
  bool effectsLoaded_ = false;
  uint32_t pitchNoise_ = 0x9E3779B9u;  // our own generator: sounds never draw the game's numbers

  // Shared without a lock: a single-producer, single-consumer ring of effect requests.
  static constexpr uint32_t kRequests = 64;
  std::array<EffectRequest, kRequests> requests_{};
  std::atomic<uint32_t> requestHead_{0}, requestTail_{0};

  // Shared, under the lock: the latest snapshot and whether mix() has taken it.
  std::mutex lock_;
  std::vector<Entry> pending_;
  uint64_t pendingSerial_ = 0;
  bool fresh_ = false;
  // Written by mix(): the serial of the latest snapshot after which no voice outside it was
  // left (every voice of a dropped clip has faded out).
  std::atomic<uint64_t> settled_{0};

  // Audio thread only.
  std::vector<Entry> current_;
  uint64_t currentSerial_ = 0;
  std::vector<Voice> voices_;
  std::array<EffectVoice, kEffectVoices> effectVoices_{};
  uint64_t effectOrder_ = 0;
};

}  // namespace host
