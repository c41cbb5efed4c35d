// The base of every behaviour. The World calls the hooks; the game overrides the ones it
// needs. Hooks run on the main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/fields.h"
#include "host/handle.h"
#include "host/routine.h"

namespace host {

class SceneObject;
class Collider;
class FieldErrors;
class Component;

// Something a component owns as a member that follows its life: attached once (usually from
// onCreate), it is switched on right after each onActivate and off right after each
// onDeactivate, at once when attached to a live component. It leaves the component when it
// goes. Switching on or off twice in a row must be harmless.
class ComponentPart {
 public:
  virtual void switchOn() = 0;
  virtual void switchOff() = 0;

 protected:
  ComponentPart() = default;
  ~ComponentPart();
  ComponentPart(const ComponentPart&) = delete;
  ComponentPart& operator=(const ComponentPart&) = delete;

 private:
  friend class Component;
  Component* owner_ = nullptr;
  ComponentPart* next_ = nullptr;
};

class Component {
 public:
  virtual ~Component() = default;

  // The registered type name ("LevelGenerator").
  virtual const char* typeName() const = 0;
  // Lists the tuning fields; see fields.h.
  virtual void visitFields(FieldVisitor&) {}
  // Checks tuning values after they are loaded; report faults through errors.fail(field, msg).
  virtual void validate(FieldErrors&) const {}
  // Runs a public operation by name (delayed calls, animation events). False if unknown.
  virtual bool callOperation(std::string_view) { return false; }

  // Which of the per-step hooks this type has its own of (a mask of kHook* bits): the World
  // calls only those, so the many components with an empty onPhysicsStep cost nothing.
  // GK_COMPONENT works it out; a type without it is called for every hook.
  static constexpr unsigned kHookPhysicsStep = 1, kHookFrame = 2, kHookAfterFrame = 4, kAllHooks = 7;
  virtual unsigned ownHooks() const { return kAllHooks; }

  // Hooks, in the order the World may call them.
  virtual void onCreate() {}
  virtual void onActivate() {}
  virtual void onStart() {}
  virtual void onPhysicsStep() {}
  virtual void onFrame() {}
  virtual void onAfterFrame() {}
  virtual void onTriggerBegin(Collider&) {}
  virtual void onTriggerEnd(Collider&) {}
  virtual void onDrawGui() {}
  virtual void onDeactivate() {}
  virtual void onDestroy() {}

  SceneObject& object() const { return *owner_; }
  ObjectHandle objectHandle() const;
  ComponentRef ref() const;
  template <class T>
  Handle<T> handleAs() const {
    return Handle<T>(ref());
  }
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);

  // Runs the routine at once up to its first wait; the World resumes it after that.
  void startRoutine(Routine r);
  void stopAllRoutines();
  // Calls the named public operation after `seconds` of game time.
  void invoke(std::string_view operation, double seconds);
  // Calls f after `seconds` of game time, unless this component is gone by then.
  void invokeCall(std::function<void()> f, double seconds);

  // Attaches a part (see ComponentPart); once for each part.
  void attachPart(ComponentPart& part);

 private:
  friend class World;
  friend class SceneObject;
  friend class ComponentPart;
  void switchParts(bool on);
  void detachPart(ComponentPart& part);

  SceneObject* owner_ = nullptr;
  ComponentPart* parts_ = nullptr;  // in the order attached
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // created and active in hierarchy and enabled: onActivate has run
};

// A named operation of a behaviour, for callOperation().
template <class T>
struct Operation {
  const char* name;
  void (T::*fn)();
};

template <class T, size_t N>
bool callNamed(T* self, const Operation<T> (&ops)[N], std::string_view name) {
  for (const auto& op : ops)
    if (name == op.name) {
      (self->*op.fn)();
      return true;
    }
  return false;
}

}  // namespace host

// Declares the type name of a behaviour class.
#define GK_COMPONENT(Type) \
  static constexpr const char* kTypeName = #Type; \
  const char* typeName() const override { return kTypeName; } \
  unsigned ownHooks() const override { \
    using Plain = void (host::Component::*)(); \
    return (std::is_same_v<decltype(&Type::onPhysicsStep), Plain> ? 0u : host::Component::kHookPhysicsStep) | \
           (std::is_same_v<decltype(&Type::onFrame), Plain> ? 0u : host::Component::kHookFrame) | \
           (std::is_same_v<decltype(&Type::onAfterFrame), Plain> ? 0u : host::Component::kHookAfterFrame); \
  }
