// Input actions: named actions in maps, bound to control paths of host::Input, with the
// phases started / performed / cancelled delivered to subscriber callbacks.
//
// A definition text (JSON, see below) is parsed once into an InputActionDefinition; every
// subscriber builds its own InputActionAsset from it, so one key press reaches every
// instance whose map is enabled. Maps start disabled.
//
// Once a frame, after the back-end has filled Input and before any physics step or
// per-frame hook, the frame loop calls InputActions::updateAll(input). Every callback runs
// inside that call, on the main thread.
//
// Definition text:
//   {"name": "Controls",
//    "maps": [{"name": "GamePlay",
//              "actions": [{"name": "Move", "type": "value", "expectedControlType": "Vector2"},
//                          {"name": "Jump", "type": "button"},
//                          {"name": "Aim", "type": "passThrough", "expectedControlType": "Vector2"}],
//              "bindings": [{"action": "Jump", "path": "<Keyboard>/space", "groups": "Keyboard"},
//                           {"action": "Move", "path": "<Gamepad>/leftStick"},
//                           {"action": "Move", "name": "WASD", "composite": "2DVector",
//                            "parts": [{"part": "up", "path": "<Keyboard>/w", "groups": "Keyboard"}, ...]}]}],
//    "controlSchemes": [{"name": "Keyboard", "bindingGroup": "Keyboard",
//                        "devices": [{"path": "<Keyboard>", "optional": false}]}]}
//
// Controls: a plain path reads one value ("<Keyboard>/space", "<Gamepad>/rightTrigger");
// "leftStick", "rightStick" and "position" read their "/x" and "/y" as a 2D value; "dpad"
// reads "/up", "/down", "/left", "/right". "<Gamepad>/..." is written by every pad. A
// "2DVector" composite makes (right - left, up - down) from four keys, scaled to length 1.
// When several bindings of an action are actuated, the largest one gives the value.
//
// Phases:
//   button       started and performed when the value reaches the press point (0.5),
//                cancelled when it drops below; a press and release inside one frame
//                gives all three. A button already held before its map was enabled waits
//                for a new press.
//   value        started and performed when the value leaves zero, performed on every change
//                while it is not zero, cancelled when it returns to zero (the value then
//                reads zero).
//   passThrough  performed on every change of the value.
// Disabling a map cancels its actions that are in progress.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/math.h"

namespace host {

class Input;
class InputAction;
class InputActionMap;
class InputActionAsset;
class InputActionDefinition;

// A fault in a definition text: "source:line: field: message".
struct InputDefinitionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Cancelled };

// An action's value: a 2D vector for Vector2 actions, otherwise a number in x.
struct InputValue {
  Vec2 v;
  bool is2D = false;

  float magnitude() const { return is2D ? std::sqrt(v.x * v.x + v.y * v.y) : std::fabs(v.x); }
  // float: the number (the length for a 2D value); Vec2: the vector ((number, 0) for a number).
  template <class T>
  T as() const {
    if constexpr (std::is_same_v<T, float>) {
      return is2D ? magnitude() : v.x;
    } else {
      static_assert(std::is_same_v<T, Vec2>, "input values read as float or Vec2");
      return is2D ? v : Vec2{v.x, 0};
    }
  }
};

// What a callback is given.
class InputCallbackContext {
 public:
  InputCallbackContext(InputAction& action, InputActionPhase phase, InputValue value)
      : action_(&action), phase_(phase), value_(value) {}
  InputAction& action() const { return *action_; }
  InputActionPhase phase() const { return phase_; }
  template <class T>
  T readValue() const {
    return value_.as<T>();
  }

 private:
  InputAction* action_;
  InputActionPhase phase_;
  InputValue value_;
};

using InputActionCallback = std::function<void(const InputCallbackContext&)>;

// Subscribers of one phase of one action. add() returns an id for remove().
class InputActionEvent {
 public:
  using Id = uint64_t;
  Id add(InputActionCallback callback);
  bool remove(Id id);
  size_t size() const { return subscribers_.size(); }

 private:
  friend class InputActionAsset;
  std::vector<std::pair<Id, InputActionCallback>> subscribers_;
};

struct InputBindingPart {
  std::string part;    // "up", "down", "left" or "right"
  std::string path;    // "<Keyboard>/w"
  std::string groups;  // binding groups, ';' between names
  int control = -1;    // index into the definition's sampled controls
};

struct InputBinding {
  std::string name;       // of a composite ("WASD"), or empty
  std::string path;       // empty for a composite
  std::string groups;     // binding groups, ';' between names
  std::string composite;  // "2DVector" for a composite, else empty
  std::vector<InputBindingPart> parts;
  int control = -1;  // index into the definition's sampled controls
  int line = 0;
};

struct InputDeviceRequirement {
  std::string path;  // "<Keyboard>"
  bool optional = false;
};

struct InputControlScheme {
  std::string name;
  std::string bindingGroup;
  std::vector<InputDeviceRequirement> devices;
};

// The parsed, immutable form of a definition text, shared by every instance built from it.
class InputActionDefinition {
 public:
  struct Action {
    std::string name;
    InputActionType type = InputActionType::Value;
    std::string expectedControlType;  // "Vector2", "Button", ... or "" for any
    bool is2D = false;                // expects a Vector2
    std::vector<InputBinding> bindings;
  };
  struct Map {
    std::string name;
    std::vector<Action> actions;
  };

  // Throws InputDefinitionError naming source, line and field.
  static std::shared_ptr<InputActionDefinition> parse(std::string_view text, std::string_view source);

  const std::string& name() const { return name_; }
  const std::vector<Map>& maps() const { return maps_; }
  const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }

  // Rebinding: gives a binding (part < 0) or one part of a composite a new control path, for
  // every instance built from this definition at once, from their next update. Not to be
  // called from inside an update's callbacks. Throws InputDefinitionError for a missing
  // map, action, binding or part, an unknown control, or a stick or d-pad for a part.
  void setBindingPath(std::string_view map, std::string_view action, size_t binding, int part,
                      const std::string& path);

 private:
  friend class InputActionAsset;
  enum class ControlKind { Scalar, Stick, Dpad };
  struct Control {
    std::string path;
    ControlKind kind = ControlKind::Scalar;
    std::string device;              // "Keyboard", "Gamepad", ...
    std::vector<std::string> reads;  // paths read from Input
  };
  struct Sample {
    Vec2 value;
    bool pressed = false;  // pressed within this frame
    bool tapped = false;   // pressed and released within this frame
  };
  int controlFor(const std::string& path);
  // The controls' values for the update with this serial, read from Input once.
  const std::vector<Sample>& sample(const Input& input, uint64_t serial) const;

  std::string name_;
  std::vector<Map> maps_;
  std::vector<InputControlScheme> schemes_;
  std::vector<Control> controls_;
  mutable std::vector<Sample> samples_;
  mutable uint64_t sampledSerial_ = 0;
};

class InputAction {
 public:
  const std::string& name() const { return def_->name; }
  InputActionType type() const { return def_->type; }
  const std::string& expectedControlType() const { return def_->expectedControlType; }
  const std::vector<InputBinding>& bindings() const { return def_->bindings; }
  InputActionMap& actionMap() const { return *map_; }
  bool enabled() const;
  InputActionPhase phase() const { return phase_; }
  // The current value (zero while disabled).
  template <class T>
  T readValue() const {
    return value_.as<T>();
  }

  InputActionEvent started;
  InputActionEvent performed;
  InputActionEvent cancelled;

 private:
  friend class InputActionAsset;
  friend class InputActionMap;
  InputAction(const InputActionDefinition::Action& def, InputActionMap& map) : def_(&def), map_(&map) {}

  const InputActionDefinition::Action* def_;
  InputActionMap* map_;
  InputActionPhase phase_ = InputActionPhase::Disabled;
  InputValue value_;      // sampled this update
  InputValue lastValue_;  // last value delivered to subscribers
  bool pressedEdge_ = false;  // a binding was pressed this frame
  bool tapped_ = false;       // a binding was pressed and released this frame
  bool justEnabled_ = false;
  bool heldAtEnable_ = false;
  // Which bindings (and composite parts, in order) the asset's mask and devices let through,
  // worked out again when those change: evaluating a frame then compares no strings.
  std::vector<char> usable_;
  uint64_t usableFor_ = 0;  // the asset's filterVersion_ the list is for
};

class InputActionMap {
 public:
  const std::string& name() const { return def_->name; }
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
  // Null when missing, or throws InputDefinitionError when asked to.
  InputAction* findAction(std::string_view name, bool throwIfNotFound = false) const;
  InputActionAsset& asset() const { return *asset_; }
  void enable();
  void disable();
  bool enabled() const { return enabled_; }

 private:
  friend class InputActionAsset;
  InputActionMap(const InputActionDefinition::Map& def, InputActionAsset& asset);

  const InputActionDefinition::Map* def_;
  InputActionAsset* asset_;
  std::vector<std::unique_ptr<InputAction>> actions_;
  bool enabled_ = false;
};

class InputActionAsset {
 public:
  explicit InputActionAsset(std::shared_ptr<const InputActionDefinition> definition);
  // Parses the text and builds an instance; throws InputDefinitionError.
  static std::unique_ptr<InputActionAsset> fromJson(std::string_view text, std::string_view source);
  ~InputActionAsset();
  InputActionAsset(const InputActionAsset&) = delete;
  InputActionAsset& operator=(const InputActionAsset&) = delete;

  const std::string& name() const { return definition_->name(); }
  const InputActionDefinition& definition() const { return *definition_; }
  const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
  InputActionMap* findActionMap(std::string_view name, bool throwIfNotFound = false) const;
  // "Map/Action", or an action name searched in every map.
  InputAction* findAction(std::string_view name, bool throwIfNotFound = false) const;
  std::vector<InputAction*> actions() const;
  bool contains(const InputAction& action) const;

  const std::vector<InputControlScheme>& controlSchemes() const { return definition_->controlSchemes(); }
  // Index of the scheme with that name, or -1.
  int findControlSchemeIndex(std::string_view name) const;

  // Only bindings in this binding group are used (unset: every binding).
  const std::optional<std::string>& bindingMask() const { return bindingMask_; }
  void setBindingMask(std::optional<std::string> group) {
    bindingMask_ = std::move(group);
    ++filterVersion_;
  }
  // Only bindings of these devices ("Keyboard", "XInputController", ...) are used (unset: all).
  // "<Gamepad>" bindings belong to every pad kind.
  const std::optional<std::vector<std::string>>& devices() const { return devices_; }
  void setDevices(std::optional<std::vector<std::string>> devices) {
    devices_ = std::move(devices);
    ++filterVersion_;
  }

  void enable();
  void disable();

 private:
  friend class InputActions;
  friend class InputActionMap;
  void update(const Input& input, uint64_t serial);
  void evaluate(InputAction& a, const std::vector<InputActionDefinition::Sample>& samples) const;
  bool usable(const std::string& groups, const std::string& device) const;
  // Runs the subscribers of one phase; false once this asset is gone.
  bool fire(InputAction& a, InputActionEvent& event, InputActionPhase phase, InputValue value,
            bool requireEnabled);
  bool deliver(InputAction& a);  // false once this asset is gone
  void cancelInProgress(InputActionMap& map);

  std::shared_ptr<const InputActionDefinition> definition_;
  std::vector<std::unique_ptr<InputActionMap>> maps_;
  std::optional<std::string> bindingMask_;
  uint64_t filterVersion_ = 1;  // changes with the mask and the devices
  std::optional<std::vector<std::string>> devices_;
  std::shared_ptr<bool> alive_;
};

// Every live asset, updated together once a frame.
class InputActions {
 public:
  // Samples the controls and delivers this frame's phases to every enabled map, assets in
  // creation order. Call exactly once a frame, before physics steps and per-frame hooks.
  static void updateAll(const Input& input);
  // Number of calls of updateAll so far.
  static uint64_t updateCount();
  static size_t liveCount();

 private:
  friend class InputActionAsset;
  static std::vector<InputActionAsset*>& registry();
};

}  // namespace host
