// The scene host: owns the scene objects and runs the frame.
//
// Frame order (World::frame):
//   1. input for this frame: the back-end has filled Input before the call; the input
//      actions of every live action set turn it into started / performed / cancelled
//   2. onStart of what was created after the last frame's start phase (so a component
//      always starts before its first physics step or trigger call)
//   3. physics steps at the fixed step (0.02 s of game time each; none while the time
//      scale is 0), each: onPhysicsStep hooks, the simulation, trigger begin/end calls
//   4. onStart of components that became live during the physics steps
//   5. onFrame
//   6. timed routines and delayed calls that are due
//   7. onAfterFrame
//   8. destruction of what was destroyed this frame (and delayed destroys now due)
//   9. a requested scene load
// Rendering follows, outside the World, by the back-end.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/input.h"
#include "host/routine.h"
#include "host/scene_object.h"

namespace host {

class Content;
struct ObjectDef;
struct TemplateDef;
struct SceneDef;

struct Time {
  double gameTime = 0;           // seconds of scaled time since the World started
  double deltaTime = 0;          // scaled duration of this frame
  double unscaledTime = 0;       // seconds of real (frame) time
  double unscaledDeltaTime = 0;  // real duration of this frame
  double timeScale = 1;          // 0 pauses game time
  double fixedDeltaTime = 0.02;  // physics step
  double fixedTime = 0;          // game time of the last physics step
  uint64_t frameCount = 0;       // frames begun so far
};

class Collider;

// Heterogeneous look-up of string keys by string_view.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

// Physics lives behind this seam so the core can run frames without a simulation.
class PhysicsSystem {
 public:
  virtual ~PhysicsSystem() = default;
  virtual void step(double dt) = 0;     // simulate and buffer contacts
  virtual void dispatchTriggers() = 0;  // call trigger begin/end hooks
  virtual void objectDestroyed(SceneObject&) {}
  // A collider went off (disabled, or its object deactivated). Its contacts end at the next
  // step even if it is back on by then, so a hit box switched off and on between two steps
  // still begins its contacts anew.
  virtual void colliderSwitchedOff(Collider&) {}
  // Does the collider overlap any enabled collider on one of the named layers?
  virtual bool isTouchingLayers(const Collider& c, std::initializer_list<std::string_view> layers) const = 0;
};

class World {
 public:
  explicit World(const Content* content = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The World that handles and game code talk to (the latest one constructed and alive).
  static World* current();

  const Content* content() const { return content_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  void setPhysics(PhysicsSystem* p) { physics_ = p; }
  PhysicsSystem* physics() const { return physics_; }

  // Objects.
  SceneObject* createObject(std::string name, ObjectHandle parent = {});
  SceneObject* instantiate(const TemplateDef& t, Vec3 position, Vec3 euler = {}, ObjectHandle parent = {});
  // End-of-frame destruction, or after `delay` seconds of game time.
  void destroy(ObjectHandle h, double delay = 0);
  // Handles go null and the destroy hooks run at once; memory is reclaimed at the end of
  // the frame, so a behaviour may destroy its own object from inside a hook.
  void destroyImmediate(ObjectHandle h);

  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  SceneObject* findByName(std::string_view name) const;
  // Every live object, in creation order.
  std::vector<SceneObject*> allObjects() const;
  // Calls f for every live object in slot order: cheaper than allObjects(), and as
  // repeatable, for per-frame passes that do not care about creation order.
  template <class F>
  void forEachObject(F f) const {
    for (const auto& s : objects_)
      if (s.object && !s.object->dead_) f(s.object.get());
  }
  size_t objectCount() const;
  // Changes whenever an object or component is created or destroyed, a component is
  // switched on or off, or an object changes parent: per-step passes may keep what they
  // found while it stays the same.
  uint64_t structureVersion() const { return structureVersion_; }

  // Scenes: a load requested during a frame happens at the end of that frame. Every load
  // sets the time scale back to 1.
  void loadScene(int buildIndex);
  bool loadScene(std::string_view name);
  void loadSceneNow(int buildIndex);
  int sceneIndex() const { return sceneIndex_; }
  // Scenes loaded so far (a level played again after a death is a new load of the same index).
  uint64_t sceneLoads() const { return sceneLoads_; }
  const std::string& sceneName() const { return sceneName_; }
  bool sceneLoadPending() const { return pendingScene_ >= 0; }

  // One frame of dt seconds of real time.
  void frame(double dt);

  // Routines and delayed calls (used through Component).
  void startRoutine(Component& owner, Routine r);
  void stopRoutines(const Component& owner);
  void invoke(Component& owner, std::function<void()> f, double seconds);
  size_t routineCount() const { return routines_.size(); }
  size_t delayedCallCount() const { return delayed_.size(); }

  // Internal, for handles and components.
  SceneObject* objectAt(uint32_t slot, uint32_t generation) const;
  Component* componentAt(uint32_t slot, uint32_t generation) const;
  void registerComponent(SceneObject& o, Component& c);
  void componentEnabledChanged(Component& c);
  void activeChanged(SceneObject& o);
  void parentChanged(SceneObject& o, ObjectHandle oldParent);
  void waitingChanged(SceneObject& o);
  void tagChanged(SceneObject& o);

 private:
  // The components with a hook of their own for each per-step phase, in creation order, and
  // of those the ones not waiting (as of the last phase that found the lists stale): a level
  // whose far rooms wait does not even look at their components.
  struct HookList {
    std::vector<ComponentRef> all, awake;
  };
  struct ObjectSlot {
    std::unique_ptr<SceneObject> object;
    uint32_t generation = 0;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    uint32_t generation = 0;
  };
  struct RoutineEntry {
    ComponentRef owner;
    Routine routine;
  };
  struct DelayedCall {
    ComponentRef owner;
    std::function<void()> fn;
    double due;
    uint64_t order;
  };
  struct DelayedDestroy {
    ObjectHandle object;
    double due;
  };

  SceneObject* newObject(std::string name, ObjectHandle parent);
  SceneObject* build(const ObjectDef& def, ObjectHandle parent, std::vector<Component*>& created);
  void finishCreation(const std::vector<Component*>& created);
  void resolveRefs(const std::vector<SceneObject*>& roots, const std::vector<Component*>& created, bool sceneScope);
  void refreshActive(SceneObject& o, bool parentActive);
  void refreshActiveSilently(SceneObject& o, bool parentActive);
  void refreshWaiting(SceneObject& o, bool parentWaiting, std::vector<SceneObject*>& woken);
  void pushBackWaits(const std::vector<SceneObject*>& woken);
  void goLive(Component& c);
  void goDead(Component& c);
  void collectTree(SceneObject& o, std::vector<SceneObject*>& out);
  void killNow(SceneObject& o);
  void runStarts();
  void runRoutines();
  void runDelayedCalls();
  void runDestruction();
  void applySceneLoad();
  void compact();
  template <class F>
  void forEachLive(HookList& list, F f);

  const Content* content_;
  PhysicsSystem* physics_ = nullptr;
  std::unique_ptr<PhysicsSystem> ownedPhysics_;  // made from the content's physics config
  Time time_;
  Input input_;
  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> freeComponents_;
  HookList physicsStepHooks_, frameHooks_, afterFrameHooks_;
  bool awakeListsStale_ = false;
  bool compactDue_ = false;
  // The objects that have had each tag but "Untagged", for the tag look-ups every start
  // makes; entries whose object is gone or has another tag now are passed over (and dropped
  // when the lists are compacted).
  std::unordered_map<std::string, std::vector<ObjectHandle>, StringHash, std::equal_to<>> tagged_;  // something was destroyed, or a routine or delayed call is spent
  std::vector<ComponentRef> startQueue_;
  std::vector<RoutineEntry> routines_;
  std::vector<DelayedCall> delayed_;
  uint64_t delayedOrder_ = 0;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<ObjectHandle> destroyQueue_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  double physicsAccumulator_ = 0;
  int sceneIndex_ = -1;
  uint64_t sceneLoads_ = 0;
  std::string sceneName_;
  int pendingScene_ = -1;
  bool tearingDown_ = false;
  int building_ = 0;
  // Drawn from one counter for every World, so no two Worlds (one built where another was)
  // ever show the same version: a cache keyed by it never mistakes one for the other.
  inline static uint64_t lastStructureVersion_ = 0;
  uint64_t structureVersion_ = ++lastStructureVersion_;
};

}  // namespace host
