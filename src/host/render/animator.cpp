/*
 * Plays a controller's state machine on one object. The first onFrame loads the shared controller
 * and makes the state behaviours. Each frame then takes at most one transition, moves the state's
 * clock on while calling the events of the clip frames it passes, and shows the frame reached.
 * Hooks and events may remove the object or change state, so onFrame gives up the frame once the
 * handle it took beforehand no longer holds. The bool and trigger parameters live outside the
 * controller and work without one.
 */
#include "host/render/animator.h"

#include <cmath>
#include <vector>

#include "host/content.h"
#include "host/log.h"
#include "host/render/animation_library.h"
#include "host/render/sprite_renderer.h"
#include "host/render/state_behaviour.h"
#include "host/scene_object.h"
#include "host/world.h"

namespace host {

namespace {
// A long stall may skip whole loops of a clip; their events are not worth replaying.
constexpr int kMaxLoopsOfEvents = 2;

// The clip frame reached `time` seconds into a clip, counted without wrapping round: held
// within a range no sum below overflows, whatever rate a controller made in code gives.
int64_t frameAt(double time, double fps) {
  // The small addend lets a product that rounding left just under a whole number, such as
  // 2.9999999999, count as frame 3.
  const double f = std::floor(time * fps + 1e-9);
  // Written as a negated test so that NaN gives frame 0 as well.
  if (!(f > 0)) return 0;
  return f < 1e18 ? int64_t(f) : int64_t(1e18);
}
}  // namespace

// Defined here, where StateBehaviour is a complete type, because destroying the unique_ptrs in
// behaviours_ needs it.
Animator::Animator() = default;
Animator::~Animator() = default;

bool Animator::getBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::setBool(std::string_view name, bool value) {
  auto it = bools_.find(name);
  if (it == bools_.end()) bools_.emplace(std::string(name), value);
  else it->second = value;
}

// The trigger stays set until a transition that names it is taken or resetTrigger clears it.
void Animator::setTrigger(std::string_view name) {
  auto it = triggers_.find(name);
  if (it == triggers_.end()) triggers_.emplace(std::string(name), true);
  else it->second = true;
}

void Animator::resetTrigger(std::string_view name) {
  auto it = triggers_.find(name);
  if (it != triggers_.end()) it->second = false;
}

bool Animator::triggerSet(std::string_view name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second;
}

std::string Animator::controllerFault(const std::string& controller) {
  if (controller.empty()) return "";
  // The prefix takes 11 characters and the suffix 5, so 17 demands at least one character of NAME.
  if (controller.rfind("animations/", 0) != 0 || controller.size() < 17 ||
      controller.compare(controller.size() - 5, 5, ".json") != 0)
    return "expected a file \"animations/NAME.json\"";
  return "";
}

// Two sprites at 6 frames a second last 1/3 second, so 0.5 seconds into the state gives 1.5. A
// clip of no length counts as played once; a state without a clip stays at 0, so an exit time of
// 1.0 never comes there.
double Animator::normalizedTime() const {
  if (!compiled_ || stateIndex_ < 0) return 0;
  int clip = compiled_->states[size_t(stateIndex_)].clip;
  if (clip < 0) return 0;
  double d = compiled_->clips[size_t(clip)].duration();
  return d > 0 ? stateTime_ / d : 1;
}

void Animator::loadController() {
  // Set before anything can fail, so a missing or faulty controller is not looked up again each
  // frame.
  loaded_ = true;
  baseScale_ = object().localScale();
  if (controller.empty()) return;
  const Content* content = object().world().content();
  compiled_ = content ? AnimationLibrary::get(*content, controller) : nullptr;
  if (!compiled_) {
    Log::write("Animator on " + object().name() + ": no controller " + controller + "; parameters only");
    return;
  }
  if (!compiled_->error.empty()) {
    if (!compiled_->reported) Log::write("Animator: " + compiled_->error);
    // The flag sits on the shared controller, so several animators holding it log the fault once
    // between them.
    compiled_->reported = true;
    // From here on the animator behaves as if it had no controller.
    compiled_.reset();
    return;
  }
  behaviours_.clear();
  // One list for each state, empty where the state names no behaviour, so that a state index is
  // valid here too.
  behaviours_.resize(compiled_->states.size());
  for (size_t i = 0; i < compiled_->states.size(); ++i)
    for (const std::string& name : compiled_->states[i].behaviours)
      if (auto b = content->registry().createStateBehaviour(name)) behaviours_[i].push_back(std::move(b));
}

// The animator keeps ownership of the behaviours; the pointers must not outlive it.
std::vector<StateBehaviour*> Animator::stateBehaviours(std::string_view state) const {
  std::vector<StateBehaviour*> out;
  if (!compiled_) return out;
  const int i = compiled_->stateIndex(state);
  if (i < 0 || size_t(i) >= behaviours_.size()) return out;
  for (const auto& b : behaviours_[size_t(i)]) out.push_back(b.get());
  return out;
}

void Animator::enterState(int index) {
  // The new state is fully in place before any hook runs, so a hook that asks for the state's name
  // or time sees the state being entered.
  stateIndex_ = index;
  state_ = compiled_->states[size_t(index)].name;
  stateTime_ = 0;
  // Frame 0's events are fired at the end of this method, so advance has to start from frame 1.
  lastEventFrame_ = 0;
  if (size_t(index) < behaviours_.size() && !behaviours_[size_t(index)].empty()) {
    const ObjectHandle self = objectHandle();
    for (const auto& b : behaviours_[size_t(index)]) {
      b->onStateEnter(*this);
      if (!self || stateIndex_ != index) return;  // the hook removed the object or moved on
    }
  }
  fireEvents(0);
}

void Animator::fireEvents(int frame) {
  const AnimationState& st = compiled_->states[size_t(stateIndex_)];
  if (st.clip < 0) return;
  const auto ctl = compiled_;  // an event may change what this animator holds
  // The names are copied out before any call, so nothing below reads the state or clip again.
  std::vector<std::string> calls;
  for (const AnimationEvent& e : ctl->clips[size_t(st.clip)].events)
    if (e.frame == frame) calls.push_back(e.call);
  if (calls.empty()) return;
  ObjectHandle self = objectHandle();
  for (const std::string& call : calls) {
    std::vector<ComponentRef> targets;
    for (const auto& c : object().components()) targets.push_back(c->ref());
    for (ComponentRef r : targets) {
      // An operation may remove the object or a component: the handle is tested before each call,
      // and a reference that no longer resolves is skipped.
      if (!self) return;
      if (Component* c = r.get()) c->callOperation(call);
    }
  }
}

// Fires each frame passed, not just the one reached. With 4 looping frames at 10 a second, going
// from 0.35 to 0.55 seconds moves from frame 3 to 5 and fires frames 0 and 1 of the next loop.
void Animator::advance(double dt) {
  const AnimationState& st = compiled_->states[size_t(stateIndex_)];
  stateTime_ += dt;
  if (st.clip < 0) return;
  const AnimationClip& clip = compiled_->clips[size_t(st.clip)];
  const int64_t n = int64_t(clip.sprites.size());
  // With no sprites there are no frames to step through; only events on frame 0, fired on entry,
  // are called.
  if (n == 0) return;
  const int64_t reached = frameAt(stateTime_, clip.fps);
  int64_t from = lastEventFrame_ + 1;
  // With 4 frames, frame 3 fired last and frame 100 reached, from moves from 4 to 92.
  if (clip.loop && reached - from > kMaxLoopsOfEvents * n) from = reached - kMaxLoopsOfEvents * n;
  const int startState = stateIndex_;
  const ObjectHandle self = objectHandle();
  for (int64_t k = from; k <= reached; ++k) {
    if (!clip.loop && k >= n) break;
    // Stored before the call, since an event that enters another state resets this counter and
    // that value must stand.
    lastEventFrame_ = k;
    fireEvents(int(clip.loop ? k % n : k));
    if (!self || stateIndex_ != startState) return;
  }
  if (reached > lastEventFrame_) lastEventFrame_ = reached;
}

void Animator::showFrame() {
  const AnimationState& st = compiled_->states[size_t(stateIndex_)];
  if (st.clip < 0) return;
  const AnimationClip& clip = compiled_->clips[size_t(st.clip)];
  // Comes before the sprite renderer is looked up, so an object without one is still scaled. Each
  // factor multiplies the scale stored at loading, so factors do not pile up from frame to frame.
  if (!clip.scale.empty()) {
    const float f = clip.scaleAt(stateTime_);
    object().setLocalScale({baseScale_.x * f, baseScale_.y * f, baseScale_.z});
  }
  SpriteRenderer* r = object().getComponent<SpriteRenderer>();
  if (!r || !clip.setsSprite) return;
  const int n = int(clip.sprites.size());
  if (n == 0) {
    r->sprite.clear();
    return;
  }
  const int64_t reached = frameAt(stateTime_, clip.fps);
  // With 4 sprites and frame 6 reached, a looping clip shows sprite 2 and any other holds sprite
  // 3.
  const int k = int(clip.loop ? reached % n : std::min<int64_t>(reached, n - 1));
  if (r->sprite != clip.sprites[size_t(k)]) r->sprite = clip.sprites[size_t(k)];
}

void Animator::onFrame() {
  if (!loaded_) loadController();
  if (!compiled_ || compiled_->entry < 0) return;
  // Keeps the controller alive for the whole frame, as the loop below and advance hold references
  // into it while hooks and events run.
  const auto ctl = compiled_;
  const ObjectHandle self = objectHandle();
  if (stateIndex_ < 0) {
    enterState(ctl->entry);
    if (!self) return;
  }
  // The first transition whose conditions hold, in file order.
  for (const AnimationTransition& t : ctl->transitions) {
    // A "*" transition is passed over when its target is already the current state, or it would
    // restart that state every frame its conditions hold.
    if (t.from >= 0 ? t.from != stateIndex_ : t.to == stateIndex_) continue;
    bool ok = true;
    // A bool that was never set reads as false, so a condition wanting false holds for it.
    for (const auto& [name, want] : t.bools) ok = ok && getBool(name) == want;
    if (ok && !t.trigger.empty()) ok = triggerSet(t.trigger);
    if (ok && t.exitTime) ok = normalizedTime() >= *t.exitTime - 1e-9;
    if (!ok) continue;
    // Cleared before the state is entered, so a hook that sets the same trigger again keeps it for
    // a later frame.
    if (!t.trigger.empty()) resetTrigger(t.trigger);
    enterState(t.to);
    if (!self) return;
    break;
  }
  advance(object().world().time().deltaTime);
  if (!self) return;
  showFrame();
}

}  // namespace host
