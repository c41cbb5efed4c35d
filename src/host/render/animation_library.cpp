/*
 * Turns animation controller JSON into checked AnimatorController objects and evaluates a clip's
 * scale curve over time. parse reads the sections in the order they depend on one another:
 * transitions look up states, bools and triggers, and states look up clips. Faults are gathered
 * rather than ending the read at the first one, and a faulty controller still comes back, with its
 * error field set. get serves controllers by path from a cache, while check runs the same parse
 * over the animation files with sprite names tested as well.
 */
#include "host/render/animation_library.h"

#include <cmath>
#include <map>
#include <set>

#include "host/content.h"
#include "host/content_reader.h"
#include "host/json.h"
#include "host/render/sprite_library.h"

namespace host {

namespace {

class Reader : public ContentReader {
 public:
  using ContentReader::ContentReader;
  // A list of distinct, non-empty names.
  std::vector<std::string> names(const Json* j, const std::string& field) {
    std::vector<std::string> out;
    if (!j) return out;
    if (!j->isArray()) {
      fail(*j, field, "expected an array of names");
      return out;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < j->items().size(); ++i) {
      const Json& n = j->items()[i];
      std::string f = field + "[" + std::to_string(i) + "]";
      // Faulty entries are dropped and the rest keep their order: "a", "", "a", "b" gives a and b,
      // with faults at [1] and [2].
      if (!n.isString() || n.asString().empty()) fail(n, f, "expected a non-empty name");
      else if (!seen.insert(n.asString()).second) fail(n, f, "\"" + n.asString() + "\" is listed twice");
      else out.push_back(n.asString());
    }
    return out;
  }
};

bool contains(const std::vector<std::string>& v, std::string_view s) {
  for (const auto& x : v)
    if (x == s) return true;
  return false;
}

// [[seconds, factor], ...]: from 0, times rising, factors within +-100.
void readScale(Reader& rd, const Json& curve, const std::string& f, std::vector<ScaleKey>& out) {
  if (!curve.isArray() || curve.items().empty()) {
    rd.fail(curve, f, "expected an array of [seconds, factor] keys");
    return;
  }
  for (size_t i = 0; i < curve.items().size(); ++i) {
    const Json& k = curve.items()[i];
    const std::string kf = f + "[" + std::to_string(i) + "]";
    if (!k.isArray() || k.items().size() != 2 || !k.items()[0].isNumber() || !k.items()[1].isNumber()) {
      rd.fail(k, kf, "expected [seconds, factor]");
      return;
    }
    const double t = k.items()[0].asNumber(), v = k.items()[1].asNumber();
    const double before = out.empty() ? -1 : out.back().time;
    // Times must rise strictly, which scaleAt's search relies on. With times 0, 0.5, 0.5 the third
    // key is a fault; reading stops there and the two keys before it stay in out.
    if (!std::isfinite(t) || t < 0 || t > 3600 || (out.empty() ? t != 0 : !(t > before))) {
      rd.fail(k, kf, out.empty() ? "the first key is at 0 seconds" : "key times must rise, up to 3600 seconds");
      return;
    }
    if (!std::isfinite(v) || std::fabs(v) > 100) {
      rd.fail(k, kf, "the factor must be within +-100");
      return;
    }
    out.push_back({t, float(v)});
  }
}

}  // namespace

// An empty curve gives 1. With keys (0, 1), (0.5, 2), (1, 1) on a looping clip, t = 2.75 wraps to
// 0.75, halfway between the last two keys, and gives 1.5.
float AnimationClip::scaleAt(double t) const {
  if (scale.empty()) return 1;
  const double end = scale.back().time;
  // The curve loops over its own length, the time of its last key, not over that of the sprites. A
  // curve with a single key ends at 0, where fmod would give NaN. At an exact multiple of the
  // length t becomes 0, so the first factor is returned there, not the last.
  if (loop && end > 0) t = std::fmod(t, end);
  if (t <= 0) return scale.front().factor;
  if (t >= end) return scale.back().factor;
  // t lies strictly between 0 and end here, so the search can start at the second key and stops at
  // the last one at the latest.
  size_t i = 1;
  while (scale[i].time < t) ++i;
  const ScaleKey& a = scale[i - 1];
  const ScaleKey& b = scale[i];
  const double k = (t - a.time) / (b.time - a.time);
  return float(a.factor + (b.factor - a.factor) * k);
}

// The index is the position in states, which is what entry and the transitions store; -1 when no
// state has the name. parse also calls it on the half-built list to find duplicates.
int AnimatorController::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

// A null sprites skips the test of sprite names, and a null registry that of state behaviours.
AnimatorController AnimationLibrary::parse(std::string_view file, const Json& doc, ContentErrors& errors,
                                           const SpriteLibrary* sprites, const ComponentRegistry* registry) {
  AnimatorController ctl;
  ctl.file = std::string(file);
  Reader rd(file, errors);
  if (!doc.isObject()) {
    rd.fail(doc, "", "expected an animation controller object");
    ctl.error = ctl.file + ": not an animation controller";
    return ctl;
  }
  rd.onlyKeys(doc, "", {"bools", "triggers", "clips", "states", "entry", "transitions"});
  ctl.bools = rd.names(doc.find("bools"), "bools");
  ctl.triggers = rd.names(doc.find("triggers"), "triggers");
  for (const auto& t : ctl.triggers)
    if (contains(ctl.bools, t)) rd.fail(*doc.find("triggers"), "triggers", "\"" + t + "\" is also a bool");

  // Positions in ctl.clips by name. A clip that is not an object gets no entry, so a state that
  // names it is reported as well.
  std::map<std::string, int, std::less<>> clipIndex;
  if (const Json* clips = doc.find("clips")) {
    if (!clips->isObject()) rd.fail(*clips, "clips", "expected an object of clips by name");
    else
      for (const auto& [name, c] : clips->members()) {
        const std::string f = "clips." + name;
        if (clipIndex.count(name)) {
          rd.fail(c, f, "defined twice");
          continue;
        }
        if (!c.isObject()) {
          rd.fail(c, f, "expected an object with \"sprites\"");
          continue;
        }
        rd.onlyKeys(c, f, {"sprites", "fps", "loop", "events", "scale"});
        AnimationClip clip;
        clip.name = name;
        if (const Json* curve = c.find("scale")) readScale(rd, *curve, f + ".scale", clip.scale);
        const Json* list = c.find("sprites");
        // A clip may consist of a scale curve alone. The presence of the key is what counts, so a
        // faulty curve does not also bring a complaint about missing sprites.
        if (!list && c.find("scale")) {
          clip.setsSprite = false;
        } else if (!list || !list->isArray()) {
          rd.fail(list ? *list : c, f + ".sprites", "expected an array of sprite names");
        } else {
          for (size_t i = 0; i < list->items().size(); ++i) {
            const Json& s = list->items()[i];
            std::string sf = f + ".sprites[" + std::to_string(i) + "]";
            // A refused name is left out, so clip.sprites can be shorter than the list in the
            // file.
            if (!s.isString() || s.asString().empty()) rd.fail(s, sf, "expected a sprite name \"file/frame\"");
            else if (sprites && sprites->find(s.asString()) < 0)
              rd.fail(s, sf, "unknown sprite \"" + s.asString() + "\"");
            else clip.sprites.push_back(s.asString());
          }
        }
        if (const Json* fps = c.find("fps")) {
          // The negated comparisons also refuse NaN, for which both > and <= are false.
          if (!fps->isNumber() || !(fps->asNumber() > 0) || !(fps->asNumber() <= AnimationClip::kMaxFps))
            rd.fail(*fps, f + ".fps", "expected frames a second above 0, up to " + std::to_string(int(AnimationClip::kMaxFps)));
          else clip.fps = fps->asNumber();
        }
        if (const Json* loop = c.find("loop")) {
          if (!loop->isBool()) rd.fail(*loop, f + ".loop", "expected true or false");
          else clip.loop = loop->asBool();
        }
        if (const Json* events = c.find("events")) {
          if (!events->isArray()) rd.fail(*events, f + ".events", "expected an array of {\"frame\", \"call\"}");
          else
            for (size_t i = 0; i < events->items().size(); ++i) {
              const Json& e = events->items()[i];
              std::string ef = f + ".events[" + std::to_string(i) + "]";
              if (!e.isObject()) {
                rd.fail(e, ef, "expected {\"frame\": N, \"call\": \"Operation\"}");
                continue;
              }
              rd.onlyKeys(e, ef, {"frame", "call"});
              const Json* frame = e.find("frame");
              const Json* call = e.find("call");
              // Frames are checked against the sprites kept above, so the sprites must be read
              // before the events. Four sprites allow frames 0 to 3; a clip without sprites counts
              // as one frame and allows just 0.
              if (!frame || !frame->isInt() || frame->asNumber() < 0 ||
                  frame->asNumber() >= double(std::max<size_t>(1, clip.sprites.size())))
                rd.fail(frame ? *frame : e, ef + ".frame",
                        "expected a frame index from 0 to " +
                            std::to_string(std::max<size_t>(1, clip.sprites.size()) - 1));
              else if (!call || !call->isString() || call->asString().empty())
                rd.fail(call ? *call : e, ef + ".call", "expected the name of an operation");
              else clip.events.push_back({int(frame->asNumber()), call->asString()});
            }
        }
        // The size before push_back is the index the clip is about to get.
        clipIndex[name] = int(ctl.clips.size());
        ctl.clips.push_back(std::move(clip));
      }
  }

  if (const Json* states = doc.find("states")) {
    if (!states->isObject()) rd.fail(*states, "states", "expected an object of clip names by state");
    else
      for (const auto& [name, clip] : states->members()) {
        const std::string f = "states." + name;
        if (ctl.stateIndex(name) >= 0) {
          rd.fail(clip, f, "defined twice");
          continue;
        }
        // "*" is reserved for the from of a transition, where it is accepted without looking up a
        // state.
        if (name.empty() || name == "*") {
          rd.fail(clip, f, "a state needs a name other than \"*\"");
          continue;
        }
        AnimationState st;
        st.name = name;
        // "clip" or {"clip": "clip", "behaviours": ["Name", ...]}
        const Json* clipName = &clip;
        // clipName and clipField change together, so a fault points to the place where the clip
        // was given in either form.
        std::string clipField = f;
        if (clip.isObject()) {
          rd.onlyKeys(clip, f, {"clip", "behaviours"});
          clipName = clip.find("clip");
          clipField = f + ".clip";
          const Json* list = clip.find("behaviours");
          st.behaviours = rd.names(list, f + ".behaviours");
          // Goes over the raw list, not st.behaviours, because names() may have dropped entries
          // and the fault needs the index in the file. Empty names and values that are not strings
          // were reported there and are passed over here.
          if (registry && list && list->isArray())
            for (size_t i = 0; i < list->items().size(); ++i) {
              const Json& b = list->items()[i];
              if (b.isString() && !b.asString().empty() && !registry->hasStateBehaviour(b.asString()))
                rd.fail(b, f + ".behaviours[" + std::to_string(i) + "]",
                        "unknown state behaviour \"" + b.asString() + "\"");
            }
        }
        if (!clipName || !clipName->isString()) {
          rd.fail(clipName ? *clipName : clip, clipField,
                  clip.isObject() ? "expected the name of a clip (\"\" for none)"
                                  : "expected the name of a clip (\"\" for none) or {\"clip\", \"behaviours\"}");
          continue;
        }
        // An empty name is accepted and leaves st.clip at its default.
        if (!clipName->asString().empty()) {
          auto it = clipIndex.find(clipName->asString());
          // An unknown clip is a fault, yet the state is still added, so transitions to it do not
          // raise faults of their own.
          if (it == clipIndex.end()) rd.fail(*clipName, clipField, "unknown clip \"" + clipName->asString() + "\"");
          else st.clip = it->second;
        }
        ctl.states.push_back(std::move(st));
      }
  }

  if (const Json* entry = doc.find("entry")) {
    if (!entry->isString() || ctl.stateIndex(entry->asString()) < 0)
      rd.fail(*entry, "entry", "expected the name of a state");
    else ctl.entry = ctl.stateIndex(entry->asString());
  } else if (!ctl.states.empty()) {
    // Without an entry key the first state read becomes the entry.
    ctl.entry = 0;
  }

  if (const Json* transitions = doc.find("transitions")) {
    if (!transitions->isArray()) rd.fail(*transitions, "transitions", "expected an array of transitions");
    else
      for (size_t i = 0; i < transitions->items().size(); ++i) {
        const Json& t = transitions->items()[i];
        const std::string f = "transitions[" + std::to_string(i) + "]";
        if (!t.isObject()) {
          rd.fail(t, f, "expected {\"from\", \"to\", ...}");
          continue;
        }
        rd.onlyKeys(t, f, {"from", "to", "bools", "trigger", "exitTime"});
        AnimationTransition tr;
        // Comparing this count again at the end tells whether this transition is sound, whatever
        // went wrong before it.
        const int before = rd.faults();
        const Json* from = t.find("from");
        const Json* to = t.find("to");
        // The lookup is stored inside the condition: an unknown name leaves -1 in tr.from, and the
        // transition is then dropped. "*" skips the lookup, so tr.from keeps its default.
        if (!from || !from->isString()) rd.fail(from ? *from : t, f + ".from", "expected a state name or \"*\"");
        else if (from->asString() != "*" && (tr.from = ctl.stateIndex(from->asString())) < 0)
          rd.fail(*from, f + ".from", "unknown state \"" + from->asString() + "\"");
        if (!to || !to->isString()) rd.fail(to ? *to : t, f + ".to", "expected a state name");
        else if ((tr.to = ctl.stateIndex(to->asString())) < 0)
          rd.fail(*to, f + ".to", "unknown state \"" + to->asString() + "\"");
        if (const Json* bools = t.find("bools")) {
          if (!bools->isObject()) rd.fail(*bools, f + ".bools", "expected an object of true or false by bool");
          else
            for (const auto& [name, v] : bools->members()) {
              if (!contains(ctl.bools, name)) rd.fail(v, f + ".bools." + name, "not a declared bool");
              else if (!v.isBool()) rd.fail(v, f + ".bools." + name, "expected true or false");
              else tr.bools.emplace_back(name, v.asBool());
            }
        }
        if (const Json* trigger = t.find("trigger")) {
          if (!trigger->isString() || !contains(ctl.triggers, trigger->asString()))
            rd.fail(*trigger, f + ".trigger", "expected a declared trigger");
          else tr.trigger = trigger->asString();
        }
        if (const Json* exit = t.find("exitTime")) {
          if (!exit->isNumber() || !(exit->asNumber() >= 0) || !(exit->asNumber() <= AnimationClip::kMaxExitTime))
            rd.fail(*exit, f + ".exitTime",
                    "expected a normalized time from 0 to " + std::to_string(int(AnimationClip::kMaxExitTime)) + " (clip lengths)");
          else tr.exitTime = exit->asNumber();
        }
        // A faulty transition is left out whole, so none is kept with one of its conditions
        // missing. Later ones move up, and their positions in ctl.transitions can then differ from
        // the indices in the messages.
        if (rd.faults() == before) ctl.transitions.push_back(std::move(tr));
      }
  }
  // rd counts the faults of this file, whereas errors may already hold those of others, as when
  // check passes the same one to each parse.
  if (rd.faults() > 0) ctl.error = ctl.file + ": the controller has faults (see --check-content)";
  return ctl;
}

// Returns null when content has no data at the path. A faulty controller is returned too and can
// be told by its error field.
std::shared_ptr<const AnimatorController> AnimationLibrary::get(const Content& content, std::string_view path) {
  const Json* doc = content.data(path);
  if (!doc) return nullptr;
  // Kept for as long as the program runs, by the Content and the parsed file, so a level that
  // is built again does not read its controllers again; a new Content starts afresh.
  static uint64_t cachedFor = 0;
  static std::map<const Json*, std::shared_ptr<const AnimatorController>> cache;
  // The cache keys are addresses of parsed documents, which another Content could use again for
  // different ones, so a new serial empties the cache before the lookup.
  if (cachedFor != content.serial()) {
    cache.clear();
    cachedFor = content.serial();
  }
  if (auto it = cache.find(doc); it != cache.end()) return it->second;
  ContentErrors errors;
  // sprites is null here, so an unknown sprite name is reported by check and not by this load.
  auto ctl = std::make_shared<const AnimatorController>(parse(path, *doc, errors, nullptr, &content.registry()));
  if (!errors.empty()) {
    // ctl points to a const object, so the error is set on a copy. The first message replaces the
    // general one from parse, which tells more about what to correct.
    auto fixed = std::make_shared<AnimatorController>(*ctl);
    fixed->error = errors.messages().front();
    ctl = fixed;
  }
  // Faulty controllers are cached too: a later call returns the same error without parsing again.
  cache[doc] = ctl;
  return ctl;
}

void AnimationLibrary::check(const Content& content, const SpriteLibrary* sprites, ContentErrors& errors) {
  // rfind from position 0 can match at the start alone, which makes this a prefix test. The parsed
  // controllers are thrown away; the faults added to errors are the result.
  for (const auto& [path, doc] : content.dataFiles())
    if (path.rfind("animations/", 0) == 0) parse(path, doc, errors, sprites, &content.registry());
}

}  // namespace host
