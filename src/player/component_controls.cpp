/*
 * Creates one set of input actions for its owner and enables or disables their GamePlay map as the
 * owner is switched on or off.
 */
#include "player/component_controls.h"

#include <cassert>

ComponentControls::ComponentControls() = default;
ComponentControls::~ComponentControls() = default;

ComponentControls& ComponentControls::bind(host::Component& owner) {
  assert(!actions_ && "bound once");
  actions_ = std::make_unique<PlayerInputActions>();
  owner.attachPart(*this);
  return *this;
}

ComponentControls& ComponentControls::add(Action action, host::InputActionEvent host::InputAction::*phase,
                                          host::InputActionCallback callback) {
  // gamePlay() dereferences actions_, so bind must have run before a handler is added.
  host::InputAction& a = (gamePlay().*action)();
  (a.*phase).add(std::move(callback));
  return *this;
}

void ComponentControls::switchOn() {
  // Before bind there is nothing to enable.
  if (actions_) actions_->GamePlay().Enable();
}

void ComponentControls::switchOff() {
  if (actions_) actions_->GamePlay().Disable();
}
