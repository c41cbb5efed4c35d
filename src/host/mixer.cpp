#include "host/mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

#include "host/content.h"
#include "host/log.h"
#include "host/music_clip.h"
#include "host/scene_object.h"
#include "host/synth.h"
#include "host/world.h"

namespace host {

Mixer::Mixer() {
  // Room for every voice a game plays at once, so the audio thread does not allocate.
  voices_.reserve(32);
}

const Mixer::Samples* Mixer::clipFor(const Content* content, const std::string& path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second.get();
  for (auto r = rendering_.begin(); r != rendering_.end(); ++r) {
    if (r->path != path) continue;
    if (r->samples.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    const Samples* done = clips_.emplace(path, r->samples.get()).first->second.get();
    rendering_.erase(r);
    return done;
  }
  if (!content) return nullptr;
  const Json* doc = path.rfind("audio/", 0) == 0 ? content->data(path) : nullptr;
  if (!doc) {
    Log::write("audio: no music clip \"" + path + "\" in the content; the source stays silent");
    clips_[path] = nullptr;
    return nullptr;
  }
  ContentErrors errors;
  std::optional<MusicClip> clip = MusicClip::parse(path, *doc, errors);
  for (const std::string& m : errors.messages()) Log::write("audio: " + m);
  if (!clip) {
    clips_[path] = nullptr;
    return nullptr;
  }
  auto render = [c = std::move(*clip)] { return std::shared_ptr<const Samples>(new Samples(Synth::render(c))); };
  try {
    rendering_.push_back({path, std::async(std::launch::async, render)});
    return nullptr;
  } catch (const std::system_error&) {
    // No thread to spare: render here, once.
    clips_[path] = render();
    return clips_[path].get();
  }
}

void Mixer::finishRendering() {
  for (Rendering& r : rendering_) clips_.emplace(r.path, r.samples.get());
  rendering_.clear();
}

void Mixer::addClip(const std::string& name, std::shared_ptr<const Samples> samples) {
  clips_.emplace(name, std::move(samples));  // a known clip may be playing: it stays
}

void Mixer::update(const Content* content, const std::vector<Source>& sources) {
  std::vector<Entry> next;
  next.reserve(sources.size());
  for (const Source& s : sources) {
    const float volume = std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 0.0f;
    // A source nobody can hear yet (the menu's silent music) is not worth rendering its
    // clip for: that waits until it becomes audible.
    if (volume <= 0 && !clips_.count(s.clip)) continue;
    const Samples* samples = clipFor(content, s.clip);
    if (!samples || samples->size() < 2) continue;
    next.push_back({s.id, samples, volume, s.loop});
  }
  if (next == sent_) return;
  sent_ = next;
  std::lock_guard<std::mutex> hold(lock_);
  pending_ = std::move(next);  // frees what mix() handed back, here and not there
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
      fresh_ = false;
      taken = true;
    }
  }
  if (taken) {
    for (Voice& v : voices_) v.wanted = false;
    for (const Entry& e : current_) {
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
  const float step = float(1.0 / (kRampSeconds * Synth::kSampleRate));
  for (Voice& v : voices_) {
    const float* s = v.samples->data();
    const size_t length = v.samples->size() / 2;
    for (size_t f = 0; f < frames && !v.finished; ++f) {
      if (v.gain < v.target) v.gain = std::min(v.target, v.gain + step);
      else if (v.gain > v.target) v.gain = std::max(v.target, v.gain - step);
      else if (v.gain == 0) break;  // faded out: nothing left to add
      out[f * 2] += s[v.frame * 2] * v.gain;
      out[f * 2 + 1] += s[v.frame * 2 + 1] * v.gain;
      if (++v.frame >= length) {
        v.frame = 0;
        v.finished = !v.loop;
      }
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.wanted && (v.finished || v.gain == 0); }),
                voices_.end());
  for (size_t i = 0; i < frames * 2; ++i) out[i] = Synth::limit(out[i]);
}

}  // namespace host
