// The game's input actions: one map "GamePlay" of eleven actions, their keyboard, pad and
// touch bindings and the control schemes, over the host's input-action system. Besides the
// Xbox and PlayStation schemes, every pad action has a "<Gamepad>" binding (scheme
// "Gamepad"), so a pad of any other make plays every action; on an Xbox or PlayStation pad
// both bindings are actuated by one press, which still performs the action once.
// Every component that reacts to input owns its instance through ComponentControls
// (component_controls.h), which follows the component's life.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/input_actions.h"

class PlayerInputActions;

// One handler per action, each given the action's callback context.
class IGamePlayActions {
 public:
  virtual ~IGamePlayActions() = default;
  virtual void OnMove(const host::InputCallbackContext& context) = 0;
  virtual void OnJump(const host::InputCallbackContext& context) = 0;
  virtual void OnAttack(const host::InputCallbackContext& context) = 0;
  virtual void OnUseBomb(const host::InputCallbackContext& context) = 0;
  virtual void OnUseKey(const host::InputCallbackContext& context) = 0;
  virtual void OnUseItem(const host::InputCallbackContext& context) = 0;
  virtual void OnUseShield(const host::InputCallbackContext& context) = 0;
  virtual void OnLookMap(const host::InputCallbackContext& context) = 0;
  virtual void OnPauseMenu(const host::InputCallbackContext& context) = 0;
  virtual void OnTouchPress(const host::InputCallbackContext& context) = 0;
  virtual void OnTouchPosition(const host::InputCallbackContext& context) = 0;
};

// The typed view of the "GamePlay" map of one PlayerInputActions.
struct GamePlayActions {
  PlayerInputActions* m_Wrapper;

  explicit GamePlayActions(PlayerInputActions* wrapper) : m_Wrapper(wrapper) {}
  host::InputAction& Move() const;
  host::InputAction& Jump() const;
  host::InputAction& Attack() const;
  host::InputAction& UseBomb() const;
  host::InputAction& UseKey() const;
  host::InputAction& UseItem() const;
  host::InputAction& UseShield() const;
  host::InputAction& LookMap() const;
  host::InputAction& PauseMenu() const;
  host::InputAction& TouchPress() const;
  host::InputAction& TouchPosition() const;
  host::InputActionMap& Get() const;
  operator host::InputActionMap&() const { return Get(); }
  void Enable() const;
  void Disable() const;
  bool enabled() const;
  // Removes the handlers of the previous callback object from every phase of every action,
  // then adds those of `instance` (none when null).
  void SetCallbacks(IGamePlayActions* instance) const;
};

class PlayerInputActions {
 public:
  // Builds the actions from the definition text; a name missing from it throws.
  PlayerInputActions();
  ~PlayerInputActions();
  PlayerInputActions(const PlayerInputActions&) = delete;
  PlayerInputActions& operator=(const PlayerInputActions&) = delete;

  // The definition text built into the game, and its parsed form (parsed on first use).
  static std::string_view definitionText();
  static const std::shared_ptr<const host::InputActionDefinition>& definition();
  // The same definition for rebinding (ControlBindings): a changed path reaches every
  // instance at once.
  static host::InputActionDefinition& editableDefinition();

  // Destroys the action set; the wrapper is unusable afterwards.
  void Dispose();

  const std::optional<std::string>& bindingMask() const { return asset->bindingMask(); }
  void bindingMask(std::optional<std::string> group) { asset->setBindingMask(std::move(group)); }
  const std::optional<std::vector<std::string>>& devices() const { return asset->devices(); }
  void devices(std::optional<std::vector<std::string>> d) { asset->setDevices(std::move(d)); }
  const std::vector<host::InputControlScheme>& controlSchemes() const { return asset->controlSchemes(); }
  bool Contains(const host::InputAction& action) const { return asset->contains(action); }
  // Every action, in definition order.
  std::vector<host::InputAction*> actions() const { return asset->actions(); }
  void Enable() { asset->enable(); }
  void Disable() { asset->disable(); }

  GamePlayActions GamePlay() { return GamePlayActions(this); }

  const host::InputControlScheme& KeyboardScheme();
  const host::InputControlScheme& XboxGamePadScheme();
  const host::InputControlScheme& PS4GamePadScheme();

  std::unique_ptr<host::InputActionAsset> asset;
  host::InputActionMap* m_GamePlay = nullptr;
  IGamePlayActions* m_GamePlayActionsCallbackInterface = nullptr;
  host::InputAction* m_GamePlay_Move = nullptr;
  host::InputAction* m_GamePlay_Jump = nullptr;
  host::InputAction* m_GamePlay_Attack = nullptr;
  host::InputAction* m_GamePlay_UseBomb = nullptr;
  host::InputAction* m_GamePlay_UseKey = nullptr;
  host::InputAction* m_GamePlay_UseItem = nullptr;
  host::InputAction* m_GamePlay_UseShield = nullptr;
  host::InputAction* m_GamePlay_LookMap = nullptr;
  host::InputAction* m_GamePlay_PauseMenu = nullptr;
  host::InputAction* m_GamePlay_TouchPress = nullptr;
  host::InputAction* m_GamePlay_TouchPosition = nullptr;
  int32_t m_KeyboardSchemeIndex = -1;
  int32_t m_XboxGamePadSchemeIndex = -1;
  int32_t m_PS4GamePadSchemeIndex = -1;

 private:
  friend struct GamePlayActions;
  const host::InputControlScheme& scheme(int32_t& index, std::string_view name);
  // Handlers added by SetCallbacks, removed by the next call.
  std::vector<std::pair<host::InputActionEvent*, host::InputActionEvent::Id>> callbackHandlers_;
};
