/*
 * Holds the game's input layout as JSON text and offers it as typed actions. The text is parsed
 * into one shared definition; each PlayerInputActions builds its own asset from it and keeps plain
 * pointers to the map and actions found there. GamePlayActions is a thin view that reads those
 * pointers through m_Wrapper, so it works only while the wrapper lives and has not been disposed.
 * Control schemes are found by name on first use, and SetCallbacks links one listener to the
 * events of the actions.
 */
#include "player/player_input_actions.h"

#include <initializer_list>
#include <utility>

namespace {

// Bindings refer to their action by name, and the constructor looks up the same names, so a rename
// has to be made in both places. A binding's groups value matches the bindingGroup of a scheme;
// the touchscreen bindings and one gamepad left stick have none, and the two keyboard composites
// carry it on their parts. Each composite builds one Move vector from four keys.
constexpr std::string_view kDefinition = R"json({
  "name": "PlayerInputActions",
  "maps": [
    {
      "name": "GamePlay",
      "actions": [
        {"name": "Move", "type": "value", "expectedControlType": "Vector2"},
        {"name": "Jump", "type": "button", "expectedControlType": "Button"},
        {"name": "Attack", "type": "button"},
        {"name": "UseBomb", "type": "button"},
        {"name": "UseKey", "type": "button"},
        {"name": "UseItem", "type": "button"},
        {"name": "UseShield", "type": "button"},
        {"name": "LookMap", "type": "button"},
        {"name": "PauseMenu", "type": "button"},
        {"name": "TouchPress", "type": "button", "expectedControlType": "Button"},
        {"name": "TouchPosition", "type": "passThrough", "expectedControlType": "Vector2"}
      ],
      "bindings": [
        {"action": "Jump", "path": "<Keyboard>/space", "groups": "Keyboard"},
        {"action": "Jump", "path": "<Keyboard>/k", "groups": "Keyboard"},
        {"action": "Jump", "path": "<XInputController>/buttonSouth", "groups": "XboxGamePad"},
        {"action": "Jump", "path": "<DualShockGamepad>/buttonSouth", "groups": "PS4GamePad"},
        {"action": "Jump", "path": "<Gamepad>/buttonSouth", "groups": "Gamepad"},
        {"action": "Attack", "path": "<Keyboard>/j", "groups": "Keyboard"},
        {"action": "Attack", "path": "<XInputController>/buttonWest", "groups": "XboxGamePad"},
        {"action": "Attack", "path": "<DualShockGamepad>/buttonWest", "groups": "PS4GamePad"},
        {"action": "Attack", "path": "<Gamepad>/buttonWest", "groups": "Gamepad"},
        {"action": "UseBomb", "path": "<Keyboard>/u", "groups": "Keyboard"},
        {"action": "UseBomb", "path": "<XInputController>/buttonEast", "groups": "XboxGamePad"},
        {"action": "UseBomb", "path": "<DualShockGamepad>/buttonEast", "groups": "PS4GamePad"},
        {"action": "UseBomb", "path": "<Gamepad>/buttonEast", "groups": "Gamepad"},
        {"action": "UseKey", "path": "<Keyboard>/i", "groups": "Keyboard"},
        {"action": "UseKey", "path": "<XInputController>/buttonNorth", "groups": "XboxGamePad"},
        {"action": "UseKey", "path": "<DualShockGamepad>/buttonNorth", "groups": "PS4GamePad"},
        {"action": "UseKey", "path": "<Gamepad>/buttonNorth", "groups": "Gamepad"},
        {"action": "UseItem", "path": "<Keyboard>/o", "groups": "Keyboard"},
        {"action": "UseItem", "path": "<XInputController>/rightTrigger", "groups": "XboxGamePad"},
        {"action": "UseItem", "path": "<DualShockGamepad>/rightTrigger", "groups": "PS4GamePad"},
        {"action": "UseItem", "path": "<Gamepad>/rightTrigger", "groups": "Gamepad"},
        {"action": "UseShield", "path": "<Keyboard>/l", "groups": "Keyboard"},
        {"action": "UseShield", "path": "<XInputController>/leftTrigger", "groups": "XboxGamePad"},
        {"action": "UseShield", "path": "<DualShockGamepad>/leftTrigger", "groups": "PS4GamePad"},
        {"action": "UseShield", "path": "<Gamepad>/leftTrigger", "groups": "Gamepad"},
        {"action": "LookMap", "path": "<Keyboard>/tab", "groups": "Keyboard"},
        {"action": "LookMap", "path": "<XInputController>/select", "groups": "XboxGamePad"},
        {"action": "LookMap", "path": "<DualShockGamepad>/select", "groups": "PS4GamePad"},
        {"action": "LookMap", "path": "<Gamepad>/select", "groups": "Gamepad"},
        {"action": "LookMap", "path": "<DualShockGamepad>/touchpadButton", "groups": "PS4GamePad"},
        {"action": "PauseMenu", "path": "<Keyboard>/escape", "groups": "Keyboard"},
        {"action": "PauseMenu", "path": "<XInputController>/start", "groups": "XboxGamePad"},
        {"action": "PauseMenu", "path": "<DualShockGamepad>/start", "groups": "PS4GamePad"},
        {"action": "PauseMenu", "path": "<Gamepad>/start", "groups": "Gamepad"},
        {"action": "Move", "path": "<Gamepad>/leftStick"},
        {"action": "Move", "name": "WASD", "composite": "2DVector", "parts": [
          {"part": "up", "path": "<Keyboard>/w", "groups": "Keyboard"},
          {"part": "down", "path": "<Keyboard>/s", "groups": "Keyboard"},
          {"part": "left", "path": "<Keyboard>/a", "groups": "Keyboard"},
          {"part": "right", "path": "<Keyboard>/d", "groups": "Keyboard"}
        ]},
        {"action": "Move", "name": "Arrow", "composite": "2DVector", "parts": [
          {"part": "up", "path": "<Keyboard>/upArrow", "groups": "Keyboard"},
          {"part": "down", "path": "<Keyboard>/downArrow", "groups": "Keyboard"},
          {"part": "left", "path": "<Keyboard>/leftArrow", "groups": "Keyboard"},
          {"part": "right", "path": "<Keyboard>/rightArrow", "groups": "Keyboard"}
        ]},
        {"action": "Move", "path": "<XInputController>/leftStick", "groups": "XboxGamePad"},
        {"action": "Move", "path": "<XInputController>/dpad", "groups": "XboxGamePad"},
        {"action": "Move", "path": "<DualShockGamepad>/leftStick", "groups": "PS4GamePad"},
        {"action": "Move", "path": "<DualShockGamepad>/dpad", "groups": "PS4GamePad"},
        {"action": "Move", "path": "<Gamepad>/dpad", "groups": "Gamepad"},
        {"action": "TouchPress", "path": "<Touchscreen>/press"},
        {"action": "TouchPosition", "path": "<Touchscreen>/position"},
        {"action": "Jump", "path": "<Touchscreen>/jump"},
        {"action": "Attack", "path": "<Touchscreen>/attack"},
        {"action": "UseBomb", "path": "<Touchscreen>/useBomb"},
        {"action": "UseKey", "path": "<Touchscreen>/useKey"},
        {"action": "UseItem", "path": "<Touchscreen>/useItem"},
        {"action": "UseShield", "path": "<Touchscreen>/useShield"},
        {"action": "LookMap", "path": "<Touchscreen>/lookMap"},
        {"action": "PauseMenu", "path": "<Touchscreen>/pauseMenu"}
      ]
    }
  ],
  "controlSchemes": [
    {"name": "Keyboard", "bindingGroup": "Keyboard", "devices": [{"path": "<Keyboard>", "optional": false}]},
    {"name": "XboxGamePad", "bindingGroup": "XboxGamePad",
     "devices": [{"path": "<XInputController>", "optional": false}]},
    {"name": "PS4GamePad", "bindingGroup": "PS4GamePad",
     "devices": [{"path": "<DualShockGamepad>", "optional": false}]},
    {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": [{"path": "<Gamepad>", "optional": false}]}
  ]
})json";

}  // namespace

// The view points at a string literal, so it stays valid for the whole run.
std::string_view PlayerInputActions::definitionText() { return kDefinition; }

namespace {
const std::shared_ptr<host::InputActionDefinition>& liveDefinition() {
  // Parsed on the first call and then kept; C++ lets only one thread initialise a local static. If
  // parse throws, the static stays unset and the next call tries again.
  static const std::shared_ptr<host::InputActionDefinition> def =
      host::InputActionDefinition::parse(kDefinition, "PlayerInputActions");
  return def;
}
}  // namespace

const std::shared_ptr<const host::InputActionDefinition>& PlayerInputActions::definition() {
  // Converting to a pointer-to-const makes a new shared_ptr, which needs a static of its own:
  // returning liveDefinition() directly would hand out a reference to a temporary. Both pointers
  // own the same object, so a change made through editableDefinition is seen here too.
  static const std::shared_ptr<const host::InputActionDefinition> def = liveDefinition();
  return def;
}

host::InputActionDefinition& PlayerInputActions::editableDefinition() { return *liveDefinition(); }

PlayerInputActions::PlayerInputActions() : asset(std::make_unique<host::InputActionAsset>(definition())) {
  // The asset is built in the initialiser list because the lookups need it. The map pointer is
  // used at once and the accessors dereference the action pointers, both without a null test, so
  // every name asked for here has to be in kDefinition.
  m_GamePlay = asset->findActionMap("GamePlay", true);
  m_GamePlay_Move = m_GamePlay->findAction("Move", true);
  m_GamePlay_Jump = m_GamePlay->findAction("Jump", true);
  m_GamePlay_Attack = m_GamePlay->findAction("Attack", true);
  m_GamePlay_UseBomb = m_GamePlay->findAction("UseBomb", true);
  m_GamePlay_UseKey = m_GamePlay->findAction("UseKey", true);
  m_GamePlay_UseItem = m_GamePlay->findAction("UseItem", true);
  m_GamePlay_UseShield = m_GamePlay->findAction("UseShield", true);
  m_GamePlay_LookMap = m_GamePlay->findAction("LookMap", true);
  m_GamePlay_PauseMenu = m_GamePlay->findAction("PauseMenu", true);
  m_GamePlay_TouchPress = m_GamePlay->findAction("TouchPress", true);
  m_GamePlay_TouchPosition = m_GamePlay->findAction("TouchPosition", true);
}

// Dispose may already have been called by hand; a second run finds an empty list and a null asset
// and changes nothing.
PlayerInputActions::~PlayerInputActions() { Dispose(); }

void PlayerInputActions::Dispose() {
  // The entries point at events inside the asset's actions, so the list and the cached pointers
  // are emptied before the asset is released. After this the accessors and scheme have nothing to
  // dereference and must not be called.
  callbackHandlers_.clear();
  m_GamePlayActionsCallbackInterface = nullptr;
  m_GamePlay = nullptr;
  m_GamePlay_Move = m_GamePlay_Jump = m_GamePlay_Attack = m_GamePlay_UseBomb = m_GamePlay_UseKey = nullptr;
  m_GamePlay_UseItem = m_GamePlay_UseShield = m_GamePlay_LookMap = m_GamePlay_PauseMenu = nullptr;
  m_GamePlay_TouchPress = m_GamePlay_TouchPosition = nullptr;
  asset.reset();
}

const host::InputControlScheme& PlayerInputActions::scheme(int32_t& index, std::string_view name) {
  // -1 means not found yet. index refers to the caller's member, so a hit is remembered and the
  // next call skips the search; a miss leaves -1, so a later call searches and throws again.
  if (index == -1) index = asset->findControlSchemeIndex(name);
  if (index == -1) throw host::InputDefinitionError("no control scheme \"" + std::string(name) + "\"");
  return asset->controlSchemes()[size_t(index)];
}

// Each scheme has an index member of its own. Once that is filled the name is no longer looked at,
// so two schemes sharing a member would both return whichever was asked for first.
const host::InputControlScheme& PlayerInputActions::KeyboardScheme() { return scheme(m_KeyboardSchemeIndex, "Keyboard"); }
const host::InputControlScheme& PlayerInputActions::XboxGamePadScheme() {
  return scheme(m_XboxGamePadSchemeIndex, "XboxGamePad");
}
const host::InputControlScheme& PlayerInputActions::PS4GamePadScheme() {
  return scheme(m_PS4GamePadSchemeIndex, "PS4GamePad");
}

// ---- GamePlayActions -----------------------------------------------------------------

host::InputAction& GamePlayActions::Move() const { return *m_Wrapper->m_GamePlay_Move; }
// Player and PlayerController pass accessors of this kind as member pointers to say which action a
// callback is for, so the signature they share matters. They are const because the view does not
// change, though the action they return may.
host::InputAction& GamePlayActions::Jump() const { return *m_Wrapper->m_GamePlay_Jump; }
host::InputAction& GamePlayActions::Attack() const { return *m_Wrapper->m_GamePlay_Attack; }
host::InputAction& GamePlayActions::UseBomb() const { return *m_Wrapper->m_GamePlay_UseBomb; }
host::InputAction& GamePlayActions::UseKey() const { return *m_Wrapper->m_GamePlay_UseKey; }
host::InputAction& GamePlayActions::UseItem() const { return *m_Wrapper->m_GamePlay_UseItem; }
host::InputAction& GamePlayActions::UseShield() const { return *m_Wrapper->m_GamePlay_UseShield; }
host::InputAction& GamePlayActions::LookMap() const { return *m_Wrapper->m_GamePlay_LookMap; }
host::InputAction& GamePlayActions::PauseMenu() const { return *m_Wrapper->m_GamePlay_PauseMenu; }
host::InputAction& GamePlayActions::TouchPress() const { return *m_Wrapper->m_GamePlay_TouchPress; }
host::InputAction& GamePlayActions::TouchPosition() const { return *m_Wrapper->m_GamePlay_TouchPosition; }
host::InputActionMap& GamePlayActions::Get() const { return *m_Wrapper->m_GamePlay; }
// Works on the whole map, so its eleven actions are switched together.
void GamePlayActions::Enable() const { Get().enable(); }
void GamePlayActions::Disable() const { Get().disable(); }
bool GamePlayActions::enabled() const { return Get().enabled(); }

// Makes instance the one listener set this way: a later call replaces it, and null only detaches.
// The handlers hold a raw pointer, so a listener must be detached before it is destroyed. Handlers
// added to the events by other means are left alone.
void GamePlayActions::SetCallbacks(IGamePlayActions* instance) const {
  PlayerInputActions& w = *m_Wrapper;
  if (w.m_GamePlayActionsCallbackInterface != nullptr) {
    // Removed by the ids that add returned. Otherwise the former listener would still be called,
    // and setting the same one twice would run its methods twice per event.
    for (auto& [event, id] : w.callbackHandlers_) event->remove(id);
    w.callbackHandlers_.clear();
  }
  w.m_GamePlayActionsCallbackInterface = instance;
  if (instance == nullptr) return;
  using Handler = void (IGamePlayActions::*)(const host::InputCallbackContext&);
  // An action added to the map needs a row here, or its listener method would not be called.
  const std::pair<host::InputAction*, Handler> handlers[] = {
      {w.m_GamePlay_Move, &IGamePlayActions::OnMove},
      {w.m_GamePlay_Jump, &IGamePlayActions::OnJump},
      {w.m_GamePlay_Attack, &IGamePlayActions::OnAttack},
      {w.m_GamePlay_UseBomb, &IGamePlayActions::OnUseBomb},
      {w.m_GamePlay_UseKey, &IGamePlayActions::OnUseKey},
      {w.m_GamePlay_UseItem, &IGamePlayActions::OnUseItem},
      {w.m_GamePlay_UseShield, &IGamePlayActions::OnUseShield},
      {w.m_GamePlay_LookMap, &IGamePlayActions::OnLookMap},
      {w.m_GamePlay_PauseMenu, &IGamePlayActions::OnPauseMenu},
      {w.m_GamePlay_TouchPress, &IGamePlayActions::OnTouchPress},
      {w.m_GamePlay_TouchPosition, &IGamePlayActions::OnTouchPosition},
  };
  // Eleven actions with three events each give 33 handlers. One listener method serves started,
  // performed and cancelled alike, so it has to tell them apart by the context it receives.
  for (const auto& [action, handler] : handlers)
    for (host::InputActionEvent* event : {&action->started, &action->performed, &action->cancelled}) {
      // A plain copy for the lambda to capture, because handler is a structured binding and those
      // cannot be captured before C++20.
      Handler h = handler;
      // The event is stored with its id because removal needs both.
      w.callbackHandlers_.emplace_back(
          event, event->add([instance, h](const host::InputCallbackContext& c) { (instance->*h)(c); }));
    }
}
