/*
 * Turns playing sources and one-shot effects into a limited stereo stream, split between a main
 * thread that decides and an audio thread that sounds. update() resolves sources to rendered
 * samples, leaves out those not ready, and sends a numbered snapshot when it differs from the
 * last. mix() swaps that snapshot in, matches it to its voices, ramps their gains, adds the
 * effects taken from the request ring and limits the sum. The number it reports back in settled_
 * tells the main thread which dropped clips no voice reads any more.
 */
#include "host/mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <system_error>

#include "host/content.h"
#include "host/log.h"
#include "host/music_clip.h"
#include "host/scene_object.h"
#include "host/sound_effect.h"
#include "host/synth.h"
#include "host/world.h"

namespace host {

Mixer::Mixer() {
  // Room for every voice a game plays at once, so the audio thread does not allocate.
  voices_.reserve(32);
}

// Looks in the kept clips, then among those being rendered, and only then starts a render. Null
// means nothing to play this frame; as update() asks again each time, a clip that is still
// rendering is picked up by a later call.
const Mixer::ClipSamples* Mixer::clipFor(const Content* content, const std::string& path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second.samples.get();
  for (auto r = rendering_.begin(); r != rendering_.end(); ++r) {
    if (r->path != path) continue;
    if (r->samples.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    // The pointer handed out is to the shared vector, not to the map node, so it holds for as long
    // as clips_ or retired_ keeps a share. get() empties the future, hence the erase straight
    // after.
    const ClipSamples* done = clips_.emplace(path, Clip{r->samples.get()}).first->second.samples.get();
    rendering_.erase(r);
    return done;
  }
  // Nothing is recorded here, so the same name can still load once an update brings content.
  if (!content) return nullptr;
  const Json* doc = MusicClip::isClipPath(path) ? content->data(path) : nullptr;
  if (!doc) {
    Log::write("audio: no music clip \"" + path + "\" in the content; the source stays silent");
    // An entry without samples marks the fault: the lookup at the top then returns null on later
    // calls, with no second parse or log line.
    clips_[path] = Clip{};
    return nullptr;
  }
  ContentErrors errors;
  std::optional<MusicClip> clip = MusicClip::parse(path, *doc, errors);
  for (const std::string& m : errors.messages()) Log::write("audio: " + m);
  if (!clip) {
    clips_[path] = Clip{};
    return nullptr;
  }
  // The floats go as soon as the 16-bit copy is made.
  auto render = [c = std::move(*clip)] { return std::make_shared<const ClipSamples>(Synth::toInt16(Synth::render(c))); };
  try {
    // async() copies the closure, so if it throws, nothing has been queued and render is still
    // whole for the catch block.
    rendering_.push_back({path, std::async(std::launch::async, render)});
    return nullptr;
  } catch (const std::system_error&) {
    // No thread to spare: render here, once.
    clips_[path] = Clip{render()};
    return clips_[path].samples.get();
  }
}

void Mixer::finishRendering() {
  for (Rendering& r : rendering_) clips_.emplace(r.path, Clip{r.samples.get()});
  rendering_.clear();
  if (effectsRendering_) effectsRendering_->list.wait();
  collectEffects();
}

void Mixer::addClip(const std::string& name, std::shared_ptr<const Samples> samples) {
  if (clips_.count(name)) return;  // a known clip may be playing: it stays
  std::shared_ptr<const ClipSamples> kept;
  if (samples) kept = std::make_shared<const ClipSamples>(Synth::toInt16(*samples));
  clips_.emplace(name, Clip{std::move(kept), true});
}

size_t Mixer::clipBytes() const {
  size_t n = 0;
  for (const auto& [name, c] : clips_)
    if (c.samples) n += c.samples->size() * sizeof(int16_t);
  return n;
}

void Mixer::dropUnnamedClips() {
  std::set<std::string, std::less<>> named;
  for (const Handle<AudioSource>& h : sources_)
    if (const auto* a = dynamic_cast<const AudioSource*>(h.ref().get())) named.insert(a->clip);
  for (auto it = clips_.begin(); it != clips_.end();) {
    const Clip& c = it->second;
    if (c.pinned || !c.samples || named.count(it->first)) {
      ++it;
      continue;
    }
    // Still in the snapshot mix() has: only the next one, which leaves it out, lets it go.
    const bool sent = std::any_of(sent_.begin(), sent_.end(), [&](const Entry& e) { return e.samples == c.samples.get(); });
    // With snapshot_ at 7, a clip that snapshot 7 names waits for 8; one that 7 already leaves out
    // waits for 7, since a voice of it may still be fading.
    retired_.push_back({c.samples, snapshot_ + (sent ? 1 : 0)});
    it = clips_.erase(it);
  }
}

void Mixer::freeRetired() {
  if (retired_.empty()) return;
  // Pairs with the release store in mix(): the audio thread's last reads of a clip come before the
  // free here.
  const uint64_t settled = settled_.load(std::memory_order_acquire);
  retired_.erase(std::remove_if(retired_.begin(), retired_.end(), [&](const Retired& r) { return r.after <= settled; }),
                 retired_.end());
}

namespace {
constexpr float kCutFadeFrames = 96;  // 2 ms: a cut copy fades out instead of clicking
}

void Mixer::loadEffects(const Content& content) {
  if (effectsLoaded_) return;
  effectsLoaded_ = true;
  std::vector<SoundEffect> defs;
  for (const auto& [path, json] : content.dataFiles()) {
    if (path.rfind(SoundEffect::kFolder, 0) != 0) continue;
    ContentErrors errors;
    if (std::optional<SoundEffect> e = SoundEffect::parse(path, json, errors)) defs.push_back(std::move(*e));
    for (const std::string& m : errors.messages()) Log::write("audio: " + m);
  }
  EffectsRendering r;
  // Taken before defs moves into the closure; both loops run over defs in one order, so
  // variances[i] belongs to list[i].
  for (const SoundEffect& e : defs) r.variances.push_back(float(e.pitchVariance));
  auto render = [defs = std::move(defs)] {
    EffectList list;
    for (const SoundEffect& e : defs)
      list.emplace_back(SoundEffect::nameOf(e.file), std::make_shared<const Samples>(e.render()));
    return list;
  };
  try {
    r.list = std::async(std::launch::async, render);
  } catch (const std::system_error&) {
    std::promise<EffectList> here;  // no thread to spare: render now, once
    here.set_value(render());
    r.list = here.get_future();
  }
  effectsRendering_ = std::move(r);
}

void Mixer::collectEffects() {
  if (!effectsRendering_ || effectsRendering_->list.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  EffectList list = effectsRendering_->list.get();
  for (size_t i = 0; i < list.size(); ++i)
    addEffect(list[i].first, std::move(list[i].second), effectsRendering_->variances[i]);
  effectsRendering_.reset();
}

void Mixer::addEffect(const std::string& name, std::shared_ptr<const Samples> mono, float pitchVariance) {
  // Nothing erases from effects_, so the raw sample pointers in requests and voices stay valid
  // while the Mixer lives.
  effects_.emplace(name, Effect{std::move(mono), pitchVariance});
}

bool Mixer::hasEffect(std::string_view name) {
  collectEffects();
  return effects_.find(name) != effects_.end();
}

bool Mixer::playEffect(std::string_view name, float left, float right) {
  collectEffects();
  auto it = effects_.find(name);
  // mixEffects() interpolates between two neighbours, so fewer than two samples cannot sound.
  if (it == effects_.end() || !it->second.samples || it->second.samples->size() < 2) return false;
  float rate = 1;
  if (it->second.pitchVariance > 0) {
    pitchNoise_ ^= pitchNoise_ << 13;
    pitchNoise_ ^= pitchNoise_ >> 17;
    pitchNoise_ ^= pitchNoise_ << 5;
    const float r = float(pitchNoise_) / 2147483648.0f - 1.0f;  // -1 .. 1
    // Twelve semitones double the rate: a variance of 2 with r at 0.5 gives one semitone up,
    // 2^(1/12) or about 1.06.
    rate = std::exp2(r * it->second.pitchVariance / 12.0f);
  }
  auto gain = [](float g) { return std::isfinite(g) ? std::clamp(g, 0.0f, 1.0f) : 0.0f; };
  const uint32_t head = requestHead_.load(std::memory_order_relaxed);
  // Unsigned subtraction counts the waiting requests even after head wraps: head 2 and tail
  // 4294967290 give 8. The wrap does not upset the slots either, as 64 divides 2^32.
  if (head - requestTail_.load(std::memory_order_acquire) >= kRequests) return false;
  requests_[head % kRequests] = EffectRequest{it->second.samples.get(), gain(left), gain(right), rate};
  // Publishing head comes last: mixEffects() may read the slot as soon as it sees the new value.
  requestHead_.store(head + 1, std::memory_order_release);
  return true;
}

size_t Mixer::effectVoiceCount() const {
  return size_t(std::count_if(effectVoices_.begin(), effectVoices_.end(),
                              [](const EffectVoice& v) { return v.samples != nullptr; }));
}

void Mixer::mixEffects(float* out, size_t frames) {
  // New plays first: a fourth copy of one effect cuts the oldest of the three.
  const uint32_t head = requestHead_.load(std::memory_order_acquire);
  for (uint32_t tail = requestTail_.load(std::memory_order_relaxed); tail != head; ++tail) {
    const EffectRequest& r = requests_[tail % kRequests];
    EffectVoice* oldestCopy = nullptr;
    int copies = 0;
    for (EffectVoice& v : effectVoices_) {
      if (v.samples != r.samples || v.cut) continue;
      ++copies;
      if (!oldestCopy || v.order < oldestCopy->order) oldestCopy = &v;
    }
    // Only marked here: the old copy fades over 96 frames beside the new one, unless its slot is
    // the one taken below.
    if (copies >= kEffectCopies) oldestCopy->cut = true;
    EffectVoice* slot = nullptr;
    for (EffectVoice& v : effectVoices_) {
      if (!v.samples) {
        slot = &v;
        break;
      }
      if (!slot || v.order < slot->order) slot = &v;  // all busy: the oldest gives way
    }
    *slot = EffectVoice{r.samples, 0, r.rate, r.left, r.right, 1, false, ++effectOrder_};
    requestTail_.store(tail + 1, std::memory_order_release);
  }

  for (EffectVoice& v : effectVoices_) {
    if (!v.samples) continue;
    const float* s = v.samples->data();
    const size_t length = v.samples->size();
    for (size_t f = 0; f < frames; ++f) {
      const size_t i = size_t(v.position);
      // Interpolation needs s[i + 1]: with 4 samples, position 2.5 blends s[2] and s[3], and
      // position 3 ends the voice.
      if (i + 1 >= length || v.fade <= 0) {
        v.samples = nullptr;
        break;
      }
      const float frac = float(v.position - double(i));
      const float x = (s[i] + (s[i + 1] - s[i]) * frac) * v.fade;
      out[f * 2] += x * v.left;
      out[f * 2 + 1] += x * v.right;
      v.position += v.rate;
      if (v.cut) v.fade -= 1.0f / kCutFadeFrames;
    }
  }
}

void Mixer::update(const Content* content, const std::vector<Source>& sources) {
  collectEffects();
  freeRetired();
  std::vector<Entry> next;
  next.reserve(sources.size());
  for (const Source& s : sources) {
    const float volume = std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 0.0f;
    // A source nobody can hear yet (the menu's silent music) is not worth rendering its
    // clip for: that waits until it becomes audible.
    if (volume <= 0 && !clips_.count(s.clip)) continue;
    const ClipSamples* samples = clipFor(content, s.clip);
    if (!samples || samples->size() < 2) continue;
    next.push_back({s.id, samples, volume, s.loop});
  }
  if (next == sent_) return;
  sent_ = next;
  std::lock_guard<std::mutex> hold(lock_);
  pending_ = std::move(next);  // frees what mix() handed back, here and not there
  // A snapshot mix() never took is simply overwritten. If 7 replaces 6, settling on 7 also frees
  // clips that waited for 6, as freeRetired() compares with <=.
  pendingSerial_ = ++snapshot_;
  fresh_ = true;
}

void Mixer::update(const World& world) {
  if (&world != world_ || world.structureVersion() != structure_) {
    world_ = &world;
    structure_ = world.structureVersion();
    sources_.clear();
    world.forEachObject([&](SceneObject* o) {
      for (const auto& c : o->components())
        if (auto* a = dynamic_cast<AudioSource*>(c.get())) sources_.push_back(a->handleAs<AudioSource>());
    });
    // Comes after sources_ is rebuilt, whose names decide what stays, and before the update below
    // sends the snapshot that leaves the dropped clips out.
    dropUnnamedClips();
  }
  playing_.clear();
  for (const Handle<AudioSource>& h : sources_) {
    // Checked again: a new World may reuse the old one's address and slots.
    const auto* a = dynamic_cast<const AudioSource*>(h.ref().get());
    if (!a || !a->isPlaying() || a->clip.empty() || !a->enabled() || !a->object().activeInHierarchy()) continue;
    playing_.push_back({uint64_t(reinterpret_cast<uintptr_t>(a)), a->clip, a->effectiveVolume(), a->loop});
  }
  update(world.content(), playing_);
}

void Mixer::mix(float* out, size_t frames) {
  bool taken = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (fresh_) {
      std::swap(current_, pending_);
      currentSerial_ = pendingSerial_;
      fresh_ = false;
      taken = true;
    }
  }
  if (taken) {
    for (Voice& v : voices_) v.wanted = false;
    for (const Entry& e : current_) {
      // Both id and samples must match: a source that changes clip gets a new voice from frame 0
      // while its old one fades out.
      auto v = std::find_if(voices_.begin(), voices_.end(),
                            [&](const Voice& x) { return x.id == e.id && x.samples == e.samples; });
      if (v == voices_.end()) {
        voices_.push_back(Voice{e.id, e.samples});
        v = voices_.end() - 1;
      }
      v->wanted = true;
      v->target = e.volume;
      v->loop = e.loop;
    }
    for (Voice& v : voices_)
      if (!v.wanted) v.target = 0;
  }

  std::fill(out, out + frames * 2, 0.0f);
  // The step is a fixed slope: 0 to 1 takes the full 10 ms, a change of 0.25 only 2.5 ms.
  const float step = float(1.0 / (kRampSeconds * Synth::kSampleRate));
  bool settled = true;  // no voice left that the snapshot does not name
  for (Voice& v : voices_) {
    const int16_t* s = v.samples->data();
    // update() lets through no clip under two samples, so length is at least 1 and frame 0 can be
    // read.
    const size_t length = v.samples->size() / 2;
    // A wanted voice at volume 0 leaves this loop without moving its frame, so it resumes where it
    // fell silent.
    for (size_t f = 0; f < frames && !v.finished; ++f) {
      if (v.gain < v.target) v.gain = std::min(v.target, v.gain + step);
      else if (v.gain > v.target) v.gain = std::max(v.target, v.gain - step);
      else if (v.gain == 0) break;  // faded out: nothing left to add
      const float g = v.gain * kClipScale;
      out[f * 2] += float(s[v.frame * 2]) * g;
      out[f * 2 + 1] += float(s[v.frame * 2 + 1]) * g;
      if (++v.frame >= length) {
        v.frame = 0;
        v.finished = !v.loop;
      }
    }
  }
  // A finished voice stays while its source is still wanted; without it the next snapshot would
  // find no match and start the clip again.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.wanted && (v.finished || v.gain == 0); }),
                voices_.end());
  for (const Voice& v : voices_) settled = settled && v.wanted;
  // Held back while any unwanted voice fades, because that voice still reads its clip.
  if (settled) settled_.store(currentSerial_, std::memory_order_release);
  const bool silent = voices_.empty() && requestHead_.load(std::memory_order_acquire) ==
                                             requestTail_.load(std::memory_order_relaxed) &&
                      std::none_of(effectVoices_.begin(), effectVoices_.end(),
                                   [](const EffectVoice& v) { return v.samples != nullptr; });
  if (silent) return;  // nothing sounds (the menu, mostly): the zeros need no limiting
  mixEffects(out, frames);
  for (size_t i = 0; i < frames * 2; ++i) out[i] = Synth::limit(out[i]);
}

}  // namespace host
