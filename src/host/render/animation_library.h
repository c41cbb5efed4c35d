// Animation controllers, read from content/animations/NAME.json:
//
//   {"bools": ["Idle", "Run"], "triggers": ["Jump1"],
//    "clips": {"idle": {"sprites": ["player/idle_0", "player/idle_1"], "fps": 6, "loop": true,
//                       "events": [{"frame": 1, "call": "SomeOperation"}]}},
//    "states": {"Idle": "idle", "Run": "run"}, "entry": "Idle",
//    "transitions": [{"from": "*", "to": "Run", "bools": {"Run": true}},
//                    {"from": "Empty", "to": "Puff", "trigger": "Jump1"},
//                    {"from": "Puff", "to": "Empty", "exitTime": 1.0}]}
//
// A clip defaults to 12 frames a second and looping; an empty sprite list hides the
// sprite; a state named with "" plays no clip and leaves the sprite as it is. The entry
// defaults to the first state.
//
// A state may also list state behaviours (state_behaviour.h) by their registered names:
// "states": {"Attack": {"clip": "attack", "behaviours": ["Boss_Attack"]}}.
//
// A clip may also grow and shrink its object: "scale": [[0, 1], [0.1, 1.4], [0.3, 1]] is a
// curve of [seconds, factor] keys, from 0 and in rising order, linear between keys, applied
// to the object's scale as the animator first found it (a UI object grows its rectangle
// and text about its pivot). Such a clip may leave out "sprites" to keep the sprite it has.
// A clip lasts as long as its frames or its last key, whichever is longer.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

class ComponentRegistry;
class Content;
class ContentErrors;
class Json;
class SpriteLibrary;

struct AnimationEvent {
  int frame = 0;
  std::string call;  // a public operation of the object's components
};

struct ScaleKey {
  double time = 0;    // seconds into the clip
  float factor = 1;   // of the object's own scale
};

struct AnimationClip {
  std::string name;
  std::vector<std::string> sprites;
  bool setsSprite = true;  // false: the clip has no "sprites" and leaves the sprite alone
  // A clip plays at most kMaxFps frames a second (real clips: 20 at most); an exit time
  // waits at most kMaxExitTime clip lengths.
  static constexpr double kMaxFps = 1000;
  static constexpr double kMaxExitTime = 1000;
  double fps = 12;  // frames a second
  bool loop = true;
  std::vector<AnimationEvent> events;  // by frame
  std::vector<ScaleKey> scale;         // empty: the clip does not touch the scale
  double duration() const {
    const double frames = double(sprites.size()) / fps;
    return scale.empty() ? frames : std::max(frames, scale.back().time);
  }
  // The scale curve's factor t seconds into the clip (looping or held at the end).
  float scaleAt(double t) const;
};

struct AnimationTransition {
  int from = -1;  // state index; -1 for any state ("*")
  int to = 0;
  std::vector<std::pair<std::string, bool>> bools;
  std::string trigger;            // empty: none
  std::optional<double> exitTime;  // normalized time of the current clip
};

struct AnimationState {
  std::string name;
  int clip = -1;  // -1: no clip
  std::vector<std::string> behaviours;  // state behaviour names, made by every animator
};

struct AnimatorController {
  std::string file;
  std::vector<std::string> bools, triggers;
  std::vector<AnimationClip> clips;
  std::vector<AnimationState> states;
  int entry = -1;
  std::vector<AnimationTransition> transitions;
  std::string error;  // set when the file has faults; such a controller plays nothing
  mutable bool reported = false;

  int stateIndex(std::string_view name) const;
};

class AnimationLibrary {
 public:
  // Reads one controller; faults go to errors as file:line: field: message.
  // With a sprite library, every sprite a clip names must be in it; with a registry, every
  // state behaviour a state lists must be registered.
  static AnimatorController parse(std::string_view file, const Json& doc, ContentErrors& errors,
                                  const SpriteLibrary* sprites = nullptr,
                                  const ComponentRegistry* registry = nullptr);
  // The controller of a content file, read once while any animator holds it. Null when
  // the content has no such file; a controller with `error` set when the file has faults.
  static std::shared_ptr<const AnimatorController> get(const Content& content, std::string_view path);
  // Reads every file below animations/; with a sprite library, every sprite name a clip
  // uses must be in it.
  static void check(const Content& content, const SpriteLibrary* sprites, ContentErrors& errors);
};

}  // namespace host
