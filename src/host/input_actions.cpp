/*
 * Turns a JSON definition into action maps, then once per update turns raw input into started,
 * performed and cancelled callbacks. Parsing gives bindings indexes into a shared control list,
 * and the assets built from one definition read the same samples. updateAll visits the registered
 * assets. Each asset first evaluates the actions of its enabled maps, then delivers them through a
 * small state machine per action. Callbacks may disable maps or destroy the asset in the middle of
 * this, so delivery keeps rechecking the enabled state and a shared alive flag, and bool results
 * carry "asset gone" up the call chain.
 */
#include "host/input_actions.h"

#include <algorithm>
#include <initializer_list>

#include "host/input.h"
#include "host/json.h"

namespace host {

namespace {

// The threshold is inclusive: 0.5 counts as down. It decides both whether a button action is down
// and whether a composite part counts as on.
constexpr float kPressPoint = 0.5f;

// True while updateAll walks the registry. The asset destructor reads it to decide between
// blanking its slot and erasing it, because erasing would shift the indexes that loop is using.
bool updating = false;
// Incremented before use, so the first serial is 1. A sampledSerial_ of 0 therefore never matches
// a real update.
uint64_t updates = 0;

bool isPadDevice(std::string_view d) { return d == "Gamepad" || d == "XInputController" || d == "DualShockGamepad"; }

// Used for the devices of control schemes. Binding paths are checked by isKnownControl instead.
bool isKnownDevice(std::string_view d) {
  return d == "Keyboard" || isPadDevice(d) || d == "Mouse" || d == "Touchscreen";
}

// "<Keyboard>/space" -> "Keyboard"; "" when the path has no device part.
std::string_view deviceOf(std::string_view path) {
  if (path.size() < 2 || path[0] != '<') return {};
  size_t close = path.find('>');
  return close == std::string_view::npos ? std::string_view() : path.substr(1, close - 1);
}

// Everything after the first ">/" is the control, so "<Gamepad>/leftStick" gives "leftStick".
// Without that separator the result is empty.
std::string_view controlOf(std::string_view path) {
  size_t slash = path.find(">/");
  return slash == std::string_view::npos ? std::string_view() : path.substr(slash + 2);
}

// Compares whole names between semicolons, not substrings. For "Keyboard;Pad" and "Pad", the first
// pass compares characters 0 to 7, then pos becomes 9 and the second pass matches. An empty list
// holds one empty name, so a binding without groups does not match a non-empty group.
bool inGroups(std::string_view groups, std::string_view group) {
  size_t pos = 0;
  while (pos <= groups.size()) {
    size_t end = groups.find(';', pos);
    if (end == std::string_view::npos) end = groups.size();
    if (groups.substr(pos, end - pos) == group) return true;
    pos = end + 1;
  }
  return false;
}

// A zero vector comes back unchanged, which avoids dividing by zero when no direction is held or
// opposite ones cancel.
Vec2 normalized(Vec2 v) {
  float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 0 ? Vec2{v.x / len, v.y / len} : v;
}

// The comparison is exact, with no tolerance, so the smallest change in an axis counts as a new
// value. The is2D flag must match too, which is why resting values come from zeroOf rather than a
// plain InputValue.
bool sameValue(const InputValue& a, const InputValue& b) { return a.v == b.v && a.is2D == b.is2D; }

InputValue zeroOf(const InputAction& a) {
  InputValue z;
  z.is2D = a.expectedControlType() == "Vector2";
  return z;
}

bool inProgress(InputActionPhase p) { return p == InputActionPhase::Started || p == InputActionPhase::Performed; }

// ---- definition parsing --------------------------------------------------------------

class DefinitionReader {
 public:
  // Keeps only a view of the source name, so the reader must not outlive the string passed to
  // parse.
  explicit DefinitionReader(std::string_view source) : source_(source) {}

  // Being noreturn lets callers use a value straight after their check, with no else branch.
  [[noreturn]] void fail(int line, std::string_view field, std::string_view message) const {
    throw InputDefinitionError(std::string(source_) + ":" + std::to_string(line) + ": " + std::string(field) + ": " +
                               std::string(message));
  }

  void expectObject(const Json& j, std::string_view field) const {
    if (!j.isObject()) fail(j.line(), field, std::string("expected an object, got ") + Json::kindName(j.kind()));
  }
  // Rejects misspelt keys instead of ignoring them, and reports the line of the key itself rather
  // than that of its value.
  void onlyKeys(const Json& obj, std::initializer_list<std::string_view> keys) const {
    for (const auto& [k, v] : obj.members())
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) fail(v.keyLine(), k, "unknown key");
  }
  // A missing optional array yields a shared static empty one. Returning a reference to it lets
  // callers loop over the result without a separate test for absence.
  const Json& array(const Json& obj, std::string_view key, bool required) const {
    static const Json empty = Json::makeArray(0);
    const Json* j = obj.find(key);
    if (!j) {
      if (required) fail(obj.line(), key, "missing");
      return empty;
    }
    if (!j->isArray()) fail(j->line(), key, std::string("expected an array, got ") + Json::kindName(j->kind()));
    return *j;
  }
  // The fallback applies only when the key is absent. A present value of another kind is an error,
  // even for an optional key.
  std::string string(const Json& obj, std::string_view key, bool required, std::string fallback = {}) const {
    const Json* j = obj.find(key);
    if (!j) {
      if (required) fail(obj.line(), key, "missing");
      return fallback;
    }
    if (!j->isString()) fail(j->line(), key, std::string("expected a string, got ") + Json::kindName(j->kind()));
    return j->asString();
  }
  bool boolean(const Json& obj, std::string_view key, bool fallback) const {
    const Json* j = obj.find(key);
    if (!j) return fallback;
    if (!j->isBool()) fail(j->line(), key, std::string("expected true or false, got ") + Json::kindName(j->kind()));
    return j->asBool();
  }
  // Falls back to the line of the enclosing object when the key is absent, so a message can always
  // name a line.
  int lineOf(const Json& obj, std::string_view key) const {
    const Json* j = obj.find(key);
    return j ? j->line() : obj.line();
  }

 private:
  std::string_view source_;
};

}  // namespace

// ---- InputActionEvent ----------------------------------------------------------------

InputActionEvent::Id InputActionEvent::add(InputActionCallback callback) {
  // One counter serves all events, so an id from one event is never found in another, and 0 is
  // never handed out.
  static Id next = 0;
  Id id = ++next;
  subscribers_.emplace_back(id, std::move(callback));
  return id;
}

// Removing during a callback does not affect the round being delivered, because fire walks a copy
// of the list. The removed subscriber can still be called once more in that round.
bool InputActionEvent::remove(Id id) {
  auto it = std::find_if(subscribers_.begin(), subscribers_.end(), [id](const auto& s) { return s.first == id; });
  if (it == subscribers_.end()) return false;
  subscribers_.erase(it);
  return true;
}

// ---- InputActionDefinition -----------------------------------------------------------

int InputActionDefinition::controlFor(const std::string& path) {
  for (size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i].path == path) return int(i);
  Control c;
  c.path = path;
  c.device = std::string(deviceOf(path));
  std::string_view control = controlOf(path);
  if (control == "leftStick" || control == "rightStick" || control == "position") {
    c.kind = ControlKind::Stick;
    c.reads = {path + "/x", path + "/y"};
  } else if (control == "dpad") {
    c.kind = ControlKind::Dpad;
    // The order matters: sample() reads these by position, 0 up, 1 down, 2 left, 3 right.
    c.reads = {path + "/up", path + "/down", path + "/left", path + "/right"};
  } else {
    c.reads = {path};
  }
  controls_.push_back(std::move(c));
  return int(controls_.size() - 1);
}

// Stops at the first fault by throwing, so a half-built definition never reaches the caller.
// Schemes are read before maps because the group checks on bindings look them up.
std::shared_ptr<InputActionDefinition> InputActionDefinition::parse(std::string_view text,
                                                                          std::string_view source) {
  DefinitionReader r(source);
  Json root;
  try {
    root = parseJson(text);
  } catch (const JsonError& e) {
    // Syntax errors are rethrown in the same form as field errors, so callers have one exception
    // type to handle for a bad text.
    r.fail(e.line, "json", e.what());
  }
  auto def = std::make_shared<InputActionDefinition>();
  r.expectObject(root, "definition");
  r.onlyKeys(root, {"name", "maps", "controlSchemes"});
  def->name_ = r.string(root, "name", true);

  for (const Json& sj : r.array(root, "controlSchemes", false).items()) {
    r.expectObject(sj, "controlSchemes");
    r.onlyKeys(sj, {"name", "bindingGroup", "devices"});
    InputControlScheme s;
    s.name = r.string(sj, "name", true);
    // Without a bindingGroup, the scheme's own name serves as its group.
    s.bindingGroup = r.string(sj, "bindingGroup", false, s.name);
    for (const auto& other : def->schemes_)
      if (other.name == s.name) r.fail(r.lineOf(sj, "name"), "name", "control scheme \"" + s.name + "\" twice");
    for (const Json& dj : r.array(sj, "devices", false).items()) {
      r.expectObject(dj, "devices");
      r.onlyKeys(dj, {"path", "optional"});
      InputDeviceRequirement d;
      d.path = r.string(dj, "path", true);
      std::string_view dev = deviceOf(d.path);
      // The path must be the device and nothing more: its length has to be the name plus two
      // brackets. "<Keyboard>" is 8 + 2 = 10 and passes, while "<Keyboard>/space" is 16 and fails.
      if (d.path.size() != dev.size() + 2 || !isKnownDevice(dev))
        r.fail(r.lineOf(dj, "path"), "path", "unknown device \"" + d.path + "\"");
      d.optional = r.boolean(dj, "optional", false);
      s.devices.push_back(std::move(d));
    }
    def->schemes_.push_back(std::move(s));
  }

  // Binding groups must name a scheme's group once any scheme is defined.
  auto checkGroups = [&](const std::string& groups, int line) {
    if (groups.empty() || def->schemes_.empty()) return;
    size_t pos = 0;
    // The test is <= so that an empty name after a trailing semicolon is checked too. "Keyboard;"
    // gives "Keyboard" and then "", and the second fails unless some scheme has an empty group.
    while (pos <= groups.size()) {
      size_t end = groups.find(';', pos);
      if (end == std::string::npos) end = groups.size();
      std::string g = groups.substr(pos, end - pos);
      bool known = std::any_of(def->schemes_.begin(), def->schemes_.end(),
                               [&](const InputControlScheme& s) { return s.bindingGroup == g; });
      if (!known) r.fail(line, "groups", "no control scheme has the binding group \"" + g + "\"");
      pos = end + 1;
    }
  };
  auto checkPath = [&](const std::string& path, int line) {
    if (!isKnownControl(path)) r.fail(line, "path", "unknown control \"" + path + "\"");
  };

  for (const Json& mj : r.array(root, "maps", true).items()) {
    r.expectObject(mj, "maps");
    r.onlyKeys(mj, {"name", "actions", "bindings"});
    Map map;
    map.name = r.string(mj, "name", true);
    for (const auto& other : def->maps_)
      if (other.name == map.name) r.fail(r.lineOf(mj, "name"), "name", "action map \"" + map.name + "\" twice");
    for (const Json& aj : r.array(mj, "actions", true).items()) {
      r.expectObject(aj, "actions");
      r.onlyKeys(aj, {"name", "type", "expectedControlType"});
      Action a;
      a.name = r.string(aj, "name", true);
      // findAction splits its argument at the first slash, so an action name containing one could
      // not be looked up.
      if (a.name.empty() || a.name.find('/') != std::string::npos)
        r.fail(r.lineOf(aj, "name"), "name", "an action name is not empty and has no '/'");
      for (const auto& other : map.actions)
        if (other.name == a.name) r.fail(r.lineOf(aj, "name"), "name", "action \"" + a.name + "\" twice");
      std::string type = r.string(aj, "type", false, "value");
      if (type == "value") a.type = InputActionType::Value;
      else if (type == "button") a.type = InputActionType::Button;
      else if (type == "passThrough") a.type = InputActionType::PassThrough;
      else r.fail(r.lineOf(aj, "type"), "type", "expected \"value\", \"button\" or \"passThrough\", got \"" + type + "\"");
      a.expectedControlType = r.string(aj, "expectedControlType", false);
      a.is2D = a.expectedControlType == "Vector2";
      map.actions.push_back(std::move(a));
    }
    for (const Json& bj : r.array(mj, "bindings", false).items()) {
      r.expectObject(bj, "bindings");
      r.onlyKeys(bj, {"action", "name", "path", "groups", "composite", "parts"});
      std::string actionName = r.string(bj, "action", true);
      // A binding can only name an action of its own map. The iterator stays valid through this
      // iteration because no more actions are added to the map at this stage.
      auto it = std::find_if(map.actions.begin(), map.actions.end(),
                             [&](const Action& a) { return a.name == actionName; });
      if (it == map.actions.end())
        r.fail(r.lineOf(bj, "action"), "action", "no action \"" + actionName + "\" in map \"" + map.name + "\"");
      InputBinding b;
      b.line = bj.line();
      b.name = r.string(bj, "name", false);
      b.groups = r.string(bj, "groups", false);
      checkGroups(b.groups, r.lineOf(bj, "groups"));
      b.composite = r.string(bj, "composite", false);
      if (b.composite.empty()) {
        if (bj.find("parts")) r.fail(r.lineOf(bj, "parts"), "parts", "only a composite has parts");
        b.path = r.string(bj, "path", true);
        checkPath(b.path, r.lineOf(bj, "path"));
        b.control = def->controlFor(b.path);
      } else {
        if (b.composite != "2DVector")
          r.fail(r.lineOf(bj, "composite"), "composite", "expected \"2DVector\", got \"" + b.composite + "\"");
        if (bj.find("path")) r.fail(r.lineOf(bj, "path"), "path", "a composite binds its parts, not a path");
        // A composite produces a vector. The opposite case is allowed: a number action may bind a
        // stick, and evaluate then gives it the stick's length.
        if (!it->is2D)
          r.fail(r.lineOf(bj, "composite"), "composite", "a 2DVector composite needs a Vector2 action");
        const Json& parts = r.array(bj, "parts", true);
        if (parts.items().empty()) r.fail(parts.line(), "parts", "a composite needs at least one part");
        for (const Json& pj : parts.items()) {
          r.expectObject(pj, "parts");
          r.onlyKeys(pj, {"part", "path", "groups"});
          InputBindingPart p;
          p.part = r.string(pj, "part", true);
          if (p.part != "up" && p.part != "down" && p.part != "left" && p.part != "right")
            r.fail(r.lineOf(pj, "part"), "part", "expected up, down, left or right, got \"" + p.part + "\"");
          p.path = r.string(pj, "path", true);
          checkPath(p.path, r.lineOf(pj, "path"));
          p.groups = r.string(pj, "groups", false);
          checkGroups(p.groups, r.lineOf(pj, "groups"));
          p.control = def->controlFor(p.path);
          // evaluate reads only the x of a part's sample, which would lose half of a stick or
          // d-pad.
          if (def->controls_[size_t(p.control)].kind != ControlKind::Scalar)
            r.fail(r.lineOf(pj, "path"), "path", "a composite part binds a button or axis, not \"" + p.path + "\"");
          b.parts.push_back(std::move(p));
        }
      }
      it->bindings.push_back(std::move(b));
    }
    def->maps_.push_back(std::move(map));
  }
  // sample() writes its results by control index, so it needs one slot for each control.
  def->samples_.resize(def->controls_.size());
  return def;
}

void InputActionDefinition::setBindingPath(std::string_view mapName, std::string_view actionName, size_t binding,
                                           int part, const std::string& path) {
  auto fail = [&](const std::string& message) {
    throw InputDefinitionError(name_ + ": " + std::string(mapName) + "/" + std::string(actionName) + ": " + message);
  };
  auto m = std::find_if(maps_.begin(), maps_.end(), [&](const Map& x) { return x.name == mapName; });
  if (m == maps_.end()) fail("no such action map");
  auto a = std::find_if(m->actions.begin(), m->actions.end(), [&](const Action& x) { return x.name == actionName; });
  if (a == m->actions.end()) fail("no such action");
  if (binding >= a->bindings.size()) fail("no binding " + std::to_string(binding));
  InputBinding& b = a->bindings[binding];
  if (!isKnownControl(path)) fail("unknown control \"" + path + "\"");
  // A part index must be given exactly when the binding is a composite. Part 0 on a plain binding
  // fails, and so does part -1 on a composite.
  if ((part >= 0) != !b.composite.empty()) fail(part >= 0 ? "the binding has no parts" : "a composite binds its parts");
  if (part >= 0 && size_t(part) >= b.parts.size()) fail("no part " + std::to_string(part));
  // The control bound before stays in the list and is still sampled, since other bindings may
  // refer to the same index.
  const int control = controlFor(path);
  if (part >= 0 && controls_[size_t(control)].kind != ControlKind::Scalar)
    fail("a composite part binds a button or axis, not \"" + path + "\"");
  if (part >= 0) {
    b.parts[size_t(part)].path = path;
    b.parts[size_t(part)].control = control;
  } else {
    b.path = path;
    b.control = control;
  }
  samples_.resize(controls_.size());
  sampledSerial_ = 0;  // sampled again, new control included
}

// The first asset updated with a new serial reads Input, and the others sharing this definition
// get the stored result. The cache is mutable because assets hold the definition as const.
const std::vector<InputActionDefinition::Sample>& InputActionDefinition::sample(const Input& in,
                                                                                uint64_t serial) const {
  if (sampledSerial_ == serial) return samples_;
  sampledSerial_ = serial;
  for (size_t i = 0; i < controls_.size(); ++i) {
    const Control& c = controls_[i];
    Sample& s = samples_[i];
    // Cleared here because the stick and d-pad cases below do not set them, so those controls
    // never report a press edge.
    s.pressed = s.tapped = false;
    switch (c.kind) {
      case ControlKind::Scalar:
        s.value = {in.value(c.reads[0]), 0};
        s.pressed = in.wasPressedThisFrame(c.reads[0]);
        // Both edges in one frame fit two stories: a quick tap that ends up, or a held key let go
        // and pressed again that ends down. deliver tells them apart by the current value.
        s.tapped = s.pressed && in.wasReleasedThisFrame(c.reads[0]);
        break;
      case ControlKind::Stick: s.value = {in.value(c.reads[0]), in.value(c.reads[1])}; break;
      case ControlKind::Dpad: {
        Vec2 v{in.value(c.reads[3]) - in.value(c.reads[2]), in.value(c.reads[0]) - in.value(c.reads[1])};
        // Only diagonals are rescaled. Right and up together give (1, 1), which becomes about
        // (0.71, 0.71), while a single direction keeps the value it was read with.
        s.value = v.x != 0 && v.y != 0 ? normalized(v) : v;
        break;
      }
    }
  }
  return samples_;
}

// ---- InputAction and InputActionMap --------------------------------------------------

bool InputAction::enabled() const { return map_->enabled(); }

// The map and its actions hold plain pointers into the definition, which the asset's shared_ptr
// keeps alive. Actions sit behind unique_ptr, so their addresses stay fixed as the vector grows.
InputActionMap::InputActionMap(const InputActionDefinition::Map& def, InputActionAsset& asset)
    : def_(&def), asset_(&asset) {
  for (const auto& a : def.actions) {
    actions_.push_back(std::unique_ptr<InputAction>(new InputAction(a, *this)));
    actions_.back()->value_ = zeroOf(*actions_.back());
    actions_.back()->lastValue_ = actions_.back()->value_;
  }
}

InputAction* InputActionMap::findAction(std::string_view name, bool throwIfNotFound) const {
  for (const auto& a : actions_)
    if (a->name() == name) return a.get();
  if (throwIfNotFound)
    throw InputDefinitionError("no action \"" + std::string(name) + "\" in action map \"" + this->name() + "\"");
  return nullptr;
}

// Enabling an enabled map does nothing, so actions in progress are not reset. No callback runs
// here; what is already held is dealt with at the next delivery.
void InputActionMap::enable() {
  if (enabled_) return;
  enabled_ = true;
  for (auto& a : actions_) {
    a->phase_ = InputActionPhase::Waiting;
    a->value_ = a->lastValue_ = zeroOf(*a);
    a->pressedEdge_ = a->tapped_ = false;
    a->justEnabled_ = true;
    a->heldAtEnable_ = false;
  }
}

void InputActionMap::disable() {
  if (!enabled_) return;
  // Cleared before cancelling, so that a cancelled callback already sees the map as disabled. Such
  // a callback may destroy the asset and this map with it, so no member may be touched after the
  // call.
  enabled_ = false;
  asset_->cancelInProgress(*this);
}

// ---- InputActionAsset ----------------------------------------------------------------

InputActionAsset::InputActionAsset(std::shared_ptr<const InputActionDefinition> definition)
    : definition_(std::move(definition)), alive_(std::make_shared<bool>(true)) {
  for (const auto& m : definition_->maps())
    maps_.push_back(std::unique_ptr<InputActionMap>(new InputActionMap(m, *this)));
  InputActions::registry().push_back(this);
}

std::unique_ptr<InputActionAsset> InputActionAsset::fromJson(std::string_view text, std::string_view source) {
  return std::make_unique<InputActionAsset>(InputActionDefinition::parse(text, source));
}

// Clearing the flag tells any fire, deliver or disable still on the stack that its this pointer is
// dead. They hold their own reference to the flag, so it outlives the asset. Destruction sends no
// cancelled callbacks.
InputActionAsset::~InputActionAsset() {
  *alive_ = false;
  auto& reg = InputActions::registry();
  auto it = std::find(reg.begin(), reg.end(), this);
  if (it != reg.end()) {
    if (updating) *it = nullptr;  // the update loop compacts when it is done
    else reg.erase(it);
  }
}

InputActionMap* InputActionAsset::findActionMap(std::string_view name, bool throwIfNotFound) const {
  for (const auto& m : maps_)
    if (m->name() == name) return m.get();
  if (throwIfNotFound)
    throw InputDefinitionError("no action map \"" + std::string(name) + "\" in \"" + this->name() + "\"");
  return nullptr;
}

// "GamePlay/Jump" splits at index 8 into the map "GamePlay" and the action "Jump". Without a slash
// the maps are searched in definition order and the first match wins, so a name used in two maps
// needs the long form.
InputAction* InputActionAsset::findAction(std::string_view name, bool throwIfNotFound) const {
  size_t slash = name.find('/');
  if (slash != std::string_view::npos) {
    InputActionMap* m = findActionMap(name.substr(0, slash), throwIfNotFound);
    return m ? m->findAction(name.substr(slash + 1), throwIfNotFound) : nullptr;
  }
  for (const auto& m : maps_)
    if (InputAction* a = m->findAction(name)) return a;
  if (throwIfNotFound) throw InputDefinitionError("no action \"" + std::string(name) + "\" in \"" + this->name() + "\"");
  return nullptr;
}

std::vector<InputAction*> InputActionAsset::actions() const {
  std::vector<InputAction*> out;
  for (const auto& m : maps_)
    for (const auto& a : m->actions()) out.push_back(a.get());
  return out;
}

// Compares identity, not names: the same action in another asset built from this definition is not
// contained.
bool InputActionAsset::contains(const InputAction& action) const { return &action.actionMap().asset() == this; }

int InputActionAsset::findControlSchemeIndex(std::string_view name) const {
  const auto& s = controlSchemes();
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].name == name) return int(i);
  return -1;
}

void InputActionAsset::enable() {
  for (auto& m : maps_) m->enable();
}

void InputActionAsset::disable() {
  // The local copy keeps the flag readable after a cancelled callback has destroyed the asset. The
  // loop must then stop, because maps_ is gone.
  auto alive = alive_;
  for (auto& m : maps_) {
    m->disable();
    if (!*alive) return;
  }
}

// Both filters must pass. With a mask set, a binding without groups is normally refused, and a
// device list that is set but empty refuses everything.
bool InputActionAsset::usable(const std::string& groups, const std::string& device) const {
  if (bindingMask_ && !inGroups(groups, *bindingMask_)) return false;
  if (devices_) {
    bool any = std::any_of(devices_->begin(), devices_->end(), [&](const std::string& d) {
      // "Gamepad" on either side matches any pad: a list with "XInputController" accepts
      // "<Gamepad>" bindings, and a list with "Gamepad" accepts "DualShockGamepad" ones. Two
      // different specific pads do not match.
      return d == device || (d == "Gamepad" && isPadDevice(device)) || (device == "Gamepad" && isPadDevice(d));
    });
    if (!any) return false;
  }
  return true;
}

void InputActionAsset::evaluate(InputAction& a, const std::vector<InputActionDefinition::Sample>& samples) const {
  const auto& controls = definition_->controls_;
  // usableFor_ starts at 0 and filterVersion_ at 1, so the first evaluation builds the list. It is
  // flat, with one entry per plain binding and one per composite part, and composites are filtered
  // by the groups of their parts.
  if (a.usableFor_ != filterVersion_) {
    a.usable_.clear();
    for (const InputBinding& b : a.bindings()) {
      if (b.composite.empty()) a.usable_.push_back(usable(b.groups, controls[size_t(b.control)].device));
      else
        for (const InputBindingPart& p : b.parts) a.usable_.push_back(usable(p.groups, controls[size_t(p.control)].device));
    }
    a.usableFor_ = filterVersion_;
  }
  InputValue best = zeroOf(a);
  float bestMagnitude = 0;
  bool pressed = false, tapped = false;
  size_t next = 0;  // into a.usable_
  for (const InputBinding& b : a.bindings()) {
    InputValue cand;
    if (!b.composite.empty()) {
      float up = 0, down = 0, left = 0, right = 0;
      for (const InputBindingPart& p : b.parts) {
        // next must advance for refused entries too, or the later bindings would read someone
        // else's flag.
        if (!a.usable_[next++]) continue;
        // Parts act as on or off: an axis at 0.4 counts as 0 and one at 0.6 as 1.
        float on = samples[size_t(p.control)].value.x >= kPressPoint ? 1.0f : 0.0f;
        float& slot = p.part == "up" ? up : p.part == "down" ? down : p.part == "left" ? left : right;
        // Several parts may share a direction, such as W and the up arrow. Taking the maximum
        // keeps two held keys from counting double.
        slot = std::max(slot, on);
      }
      cand = {normalized({right - left, up - down}), true};
    } else {
      const auto& c = controls[size_t(b.control)];
      if (!a.usable_[next++]) continue;
      const auto& s = samples[size_t(b.control)];
      cand = {s.value, c.kind != InputActionDefinition::ControlKind::Scalar};
      // Edges are gathered from all usable plain bindings, not just the one that supplies the
      // value, so a tap on a weaker control is still noticed.
      pressed = pressed || s.pressed;
      tapped = tapped || s.tapped;
    }
    float m = cand.magnitude();
    // The strict comparison leaves a tie with the earlier binding and keeps the typed zero when
    // nothing is actuated. Magnitude ignores sign, so -0.8 beats 0.5.
    if (m > bestMagnitude) {
      bestMagnitude = m;
      // Converts to the action's own shape: a stick at (0.6, 0.8) gives a number action 1.0, and a
      // key at 1 gives a vector action (1, 0). deliver relies on the shape staying the same
      // between frames.
      best = a.def_->is2D ? InputValue{cand.as<Vec2>(), true} : InputValue{{cand.as<float>(), 0}, false};
    }
  }
  a.value_ = best;
  a.pressedEdge_ = pressed;
  a.tapped_ = tapped;
}

// Every subscriber in a round gets the same value, even if an earlier one changes the action's
// state. With requireEnabled, a callback that disables the map silences those after it.
// cancelInProgress passes false because its map is already off.
bool InputActionAsset::fire(InputAction& a, InputActionEvent& event, InputActionPhase phase, InputValue value,
                            bool requireEnabled) {
  if (event.subscribers_.empty()) return true;
  auto alive = alive_;
  // A copy: callbacks may add or remove subscribers, or destroy this asset.
  auto subscribers = event.subscribers_;
  InputCallbackContext ctx(a, phase, value);
  for (auto& s : subscribers) {
    if (requireEnabled && !a.enabled()) break;
    s.second(ctx);
    // Must come before anything else touches the action, since the callback may have destroyed it
    // along with the asset.
    if (!*alive) return false;
  }
  return true;
}

bool InputActionAsset::deliver(InputAction& a) {
  InputValue value = a.value_;
  InputValue zero = zeroOf(a);
  auto press = [&](InputValue v) {
    a.phase_ = InputActionPhase::Started;
    if (!fire(a, a.started, InputActionPhase::Started, v, true)) return false;
    // If a started callback disabled the map, cancelInProgress has already sent cancelled and set
    // the phase, so sending performed now would come after the end.
    if (!a.enabled()) return true;
    a.phase_ = InputActionPhase::Performed;
    return fire(a, a.performed, InputActionPhase::Performed, v, true);
  };
  auto release = [&] {
    a.phase_ = InputActionPhase::Cancelled;
    a.lastValue_ = zero;
    if (!fire(a, a.cancelled, InputActionPhase::Cancelled, zero, true)) return false;
    // The callback may have disabled or re-enabled the map, which sets the phase itself. Only an
    // untouched Cancelled goes back to Waiting.
    if (a.enabled() && a.phase_ == InputActionPhase::Cancelled) a.phase_ = InputActionPhase::Waiting;
    return true;
  };
  bool justEnabled = a.justEnabled_;
  // Used up by the first delivery after enabling, whatever the action's type.
  a.justEnabled_ = false;
  bool busy = inProgress(a.phase_);
  switch (a.type()) {
    case InputActionType::Button: {
      bool down = value.magnitude() >= kPressPoint;
      // Held since before the map was enabled: wait for a new press.
      if (justEnabled && down && !a.pressedEdge_) {
        a.heldAtEnable_ = true;
        return true;
      }
      // Stands in for the value of a tap, because the control already reads as up again when the
      // frame is evaluated.
      InputValue one{{1, 0}, false};
      // Still down without a tap keeps waiting. Up without a tap clears the flag silently: started
      // was never sent, so there is nothing to cancel.
      if (a.heldAtEnable_) {
        a.heldAtEnable_ = down && !a.tapped_;
        if (!a.tapped_) return true;
        // Released and pressed again within this frame: a new press.
        if (down) return press(value);
        // release is skipped when a callback disabled the map, since disabling has sent cancelled
        // already. If press returns false the asset is gone, and the short circuit avoids reading
        // the action.
        return press(one) && (!a.enabled() || release());
      }
      if (!busy && down) return press(value);
      if (busy && !down) return release();
      // The two lines above leave only busy and down, or idle and up. Busy means the button was
      // let go and pressed again, so subscribers get cancelled, started, performed. Idle means a
      // full tap, sent with the value 1.
      if (a.tapped_) {
        if (busy) return release() && (!a.enabled() || press(value));
        return press(one) && (!a.enabled() || release());
      }
      return true;
    }
    // For the readings 0, 0.3, 0.5, 0.5, 0: 0.3 sends started and performed, the first 0.5 sends
    // performed, its repeat sends nothing, and the final 0 sends cancelled. There is no wait for a
    // new press as with buttons.
    case InputActionType::Value: {
      bool nonZero = value.magnitude() > 0;
      if (!busy && nonZero) {
        a.lastValue_ = value;
        return press(value);
      }
      if (busy && !nonZero) return release();
      if (busy && !sameValue(value, a.lastValue_)) {
        a.lastValue_ = value;
        a.phase_ = InputActionPhase::Performed;
        return fire(a, a.performed, InputActionPhase::Performed, value, true);
      }
      return true;
    }
    // Returning to zero is one more performed, not a cancelled. The phase then stays Performed, so
    // cancelInProgress treats the action as in progress when its map is disabled.
    case InputActionType::PassThrough:
      if (!sameValue(value, a.lastValue_)) {
        a.lastValue_ = value;
        a.phase_ = InputActionPhase::Performed;
        return fire(a, a.performed, InputActionPhase::Performed, value, true);
      }
      return true;
  }
  return true;
}

void InputActionAsset::cancelInProgress(InputActionMap& map) {
  auto alive = alive_;
  for (auto& a : map.actions_) {
    // Read before the phase is overwritten below. Values are zeroed ahead of the callback too, so
    // reading the action inside it gives zero.
    bool busy = inProgress(a->phase_);
    a->value_ = a->lastValue_ = zeroOf(*a);
    a->pressedEdge_ = a->tapped_ = a->justEnabled_ = a->heldAtEnable_ = false;
    a->phase_ = InputActionPhase::Disabled;
    if (!busy) continue;
    a->phase_ = InputActionPhase::Cancelled;
    if (!fire(*a, a->cancelled, InputActionPhase::Cancelled, a->value_, false)) return;
    if (!*alive) return;
    // A cancelled callback may have enabled the map again, in which case the phase set by enable()
    // must stand.
    if (!map.enabled()) a->phase_ = InputActionPhase::Disabled;
  }
}

void InputActionAsset::update(const Input& input, uint64_t serial) {
  bool any = std::any_of(maps_.begin(), maps_.end(), [](const auto& m) { return m->enabled(); });
  // With no map enabled the controls are not sampled for this asset at all.
  if (!any) return;
  const auto& samples = definition_->sample(input, serial);
  // Every value first, so a callback reads this frame's value of any other action.
  for (auto& m : maps_)
    if (m->enabled())
      for (auto& a : m->actions_) evaluate(*a, samples);
  for (auto& m : maps_)
    for (auto& a : m->actions_) {
      // Tested before each action, because a callback of an earlier one may have disabled the map.
      if (!m->enabled()) break;
      if (!deliver(*a)) return;  // this asset is gone
    }
}

// ---- InputActions --------------------------------------------------------------------

std::vector<InputActionAsset*>& InputActions::registry() {
  // A local static is built on first use, so assets created during static initialisation find it
  // ready.
  static std::vector<InputActionAsset*> live;
  return live;
}

void InputActions::updateAll(const Input& input) {
  if (updating) return;  // a callback asked for another update: ignored
  uint64_t serial = ++updates;
  auto& reg = registry();
  updating = true;
  // The count is fixed up front, so assets created by callbacks wait for the next update. Indexing
  // rather than iterators matters here, because such an asset can make the vector reallocate.
  size_t n = reg.size();
  for (size_t i = 0; i < n; ++i)
    if (InputActionAsset* a = reg[i]) a->update(input, serial);
  updating = false;
  // Removes the slots blanked by assets destroyed during the loop, keeping the rest in creation
  // order.
  reg.erase(std::remove(reg.begin(), reg.end(), nullptr), reg.end());
}

uint64_t InputActions::updateCount() { return updates; }

// Blank slots can exist while an update is running, so the registry's size alone would count
// destroyed assets.
size_t InputActions::liveCount() {
  const auto& reg = registry();
  return size_t(std::count_if(reg.begin(), reg.end(), [](InputActionAsset* a) { return a != nullptr; }));
}

}  // namespace host
