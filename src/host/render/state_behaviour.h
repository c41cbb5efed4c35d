// Animation-state behaviours: small classes a state of an animation controller lists by
// name ("states": {"Attack": {"clip": "attack", "behaviours": ["Boss_Attack"]}}). Every
// Animator that plays the controller makes its own instances when it loads it, and calls
// onStateEnter of a state's behaviours each time it enters that state. They are registered
// next to the components (ComponentRegistry::addStateBehaviour); a name the registry does
// not know is a content fault of the controller file.
#pragma once

namespace host {

class Animator;

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  // The registered name ("Boss_Attack").
  virtual const char* typeName() const = 0;
  // The animator has just entered a state that lists this behaviour.
  virtual void onStateEnter(Animator&) {}
};

}  // namespace host

// Declares the registered name of a state behaviour class.
#define GK_STATE_BEHAVIOUR(Type) \
  static constexpr const char* kTypeName = #Type; \
  const char* typeName() const override { return kTypeName; }
