// A component's own instance of the game's input actions, bound for the component's life:
// made with the handlers the component gives it (from its onCreate), its "GamePlay" map
// enabled while the component is live and disabled (in-progress actions cancelled) when it
// stops, the actions and their handlers gone with the component. So a handler may capture
// the component's `this`.
//
//   controls.bind(*this)
//       .onStarted(&GamePlayActions::UseShield, [this] { UseShield(); })
//       .onCancelled(&GamePlayActions::UseShield, [this] { ReleaseShield(); });
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "host/component.h"
#include "host/input_actions.h"
#include "player/player_input_actions.h"

class ComponentControls final : public host::ComponentPart {
 public:
  using Action = host::InputAction& (GamePlayActions::*)() const;

  ComponentControls();
  ~ComponentControls();

  // Makes the actions and attaches them to `owner`; once.
  ComponentControls& bind(host::Component& owner);

  // Adds a handler to one phase of an action; a handler takes the callback context or
  // nothing.
  template <class F>
  ComponentControls& onStarted(Action action, F handler) {
    return add(action, &host::InputAction::started, callback(std::move(handler)));
  }
  template <class F>
  ComponentControls& onPerformed(Action action, F handler) {
    return add(action, &host::InputAction::performed, callback(std::move(handler)));
  }
  template <class F>
  ComponentControls& onCancelled(Action action, F handler) {
    return add(action, &host::InputAction::cancelled, callback(std::move(handler)));
  }

  // The actions, for reading values; once bound.
  GamePlayActions gamePlay() const { return actions_->GamePlay(); }

  void switchOn() override;
  void switchOff() override;

 private:
  template <class F>
  static host::InputActionCallback callback(F handler) {
    if constexpr (std::is_invocable_v<F&, const host::InputCallbackContext&>)
      return handler;
    else
      return [handler = std::move(handler)](const host::InputCallbackContext&) mutable { handler(); };
  }
  ComponentControls& add(Action action, host::InputActionEvent host::InputAction::*phase,
                         host::InputActionCallback callback);

  std::unique_ptr<PlayerInputActions> actions_;
};
