/*
 * Turns the GamePlay map of the input definition into a list of slots, built on first use, and
 * carries each change of a slot's control into the editable definition and the settings store.
 * swapInto changes the slots and calls apply to write the binding paths; rebind then calls store.
 * resetToDefaults also stores, while useDefaults and loadStored change memory only. Each apply
 * raises the shared revision counter.
 */
#include "player/control_bindings.h"

#include <algorithm>

#include "host/class_state.h"
#include "host/input.h"
#include "host/log.h"
#include "host/settings.h"
#include "player/player_input_actions.h"

GK_CLASS_RESET(ControlBindings::useDefaults);

namespace {

int revisionCounter = 0;

// The text between the angle brackets: "<Keyboard>/space" gives "Keyboard". Empty when the path
// does not start with '<' or has no '>'.
std::string_view deviceOf(std::string_view path) {
  if (path.size() < 2 || path[0] != '<') return {};
  const size_t close = path.find('>');
  return close == std::string_view::npos ? std::string_view() : path.substr(1, close - 1);
}

// Everything after the first ">/", so "<Gamepad>/dpad/up" gives "dpad/up", which accepts() refuses
// for a pad slot.
std::string_view controlOf(std::string_view path) {
  const size_t slash = path.find(">/");
  return slash == std::string_view::npos ? std::string_view() : path.substr(slash + 2);
}

bool isPad(std::string_view device) {
  return device == "Gamepad" || device == "XInputController" || device == "DualShockGamepad";
}

constexpr std::string_view kPadButtons[] = {"buttonSouth",  "buttonEast",   "buttonWest",     "buttonNorth",
                                            "leftShoulder", "rightShoulder", "leftTrigger",   "rightTrigger",
                                            "start",        "select",       "leftStickPress", "rightStickPress"};

// The slots, read from the game's definition as it is built into the game.
std::vector<ControlBindings::Slot> buildSlots() {
  using Slot = ControlBindings::Slot;
  std::vector<Slot> out;
  // Parsed from the definition's text, not taken from the editable definition, whose paths apply()
  // rewrites: the defaults recorded here must not depend on changes already made.
  const auto def = host::InputActionDefinition::parse(PlayerInputActions::definitionText(), "PlayerInputActions");
  for (const auto& map : def->maps()) {
    if (map.name != "GamePlay") continue;
    for (const auto& action : map.actions) {
      int plainKeys = 0, composites = 0;
      Slot pad;
      for (size_t b = 0; b < action.bindings.size(); ++b) {
        const host::InputBinding& binding = action.bindings[b];
        if (!binding.composite.empty()) {
          ++composites;
          for (size_t p = 0; p < binding.parts.size(); ++p) {
            const auto& part = binding.parts[p];
            if (deviceOf(part.path) != "Keyboard") continue;
            Slot s;
            // composites is raised before its parts are read, so it counts from 1: the up part of
            // Move's second composite becomes "Move.up.key2".
            s.id = action.name + "." + part.part + ".key" + std::to_string(composites);
            s.action = action.name;
            s.kind = ControlBindings::Kind::Key;
            s.defaultControl = s.control = std::string(controlOf(part.path));
            s.targets.push_back({b, int(p), "Keyboard"});
            out.push_back(std::move(s));
          }
          continue;
        }
        const std::string_view device = deviceOf(binding.path), control = controlOf(binding.path);
        if (device == "Keyboard") {
          Slot s;
          // Counts plain keyboard bindings only, so a pad binding between two keys leaves no gap.
          // The id becomes part of the settings key: reordering an action's keys in the definition
          // makes stored entries apply to a different key.
          s.id = action.name + ".key" + std::to_string(++plainKeys);
          s.action = action.name;
          s.kind = ControlBindings::Kind::Key;
          s.defaultControl = s.control = std::string(control);
          // No swap can reach this slot either: swapInto looks for the slot holding the wanted
          // control, and accepts() has already refused escape.
          s.fixed = control == "escape";
          s.targets.push_back({b, -1, "Keyboard"});
          out.push_back(std::move(s));
        } else if (isPad(device) && ControlBindings::accepts(ControlBindings::Kind::Pad, control)) {
          // The first accepted pad binding decides the button. Later ones join as targets only if
          // they name the same control, so one change rewrites them together.
          if (pad.targets.empty()) pad.defaultControl = pad.control = std::string(control);
          if (control == pad.defaultControl) pad.targets.push_back({b, -1, std::string(device)});
        }
      }
      if (!pad.targets.empty()) {
        pad.id = action.name + ".pad";
        pad.action = action.name;
        pad.kind = ControlBindings::Kind::Pad;
        out.push_back(std::move(pad));
      }
    }
  }
  return out;
}

std::string slotName(const ControlBindings::Slot& s) { return std::string(ControlBindings::kKeyPrefix) + s.id; }

}  // namespace

std::vector<ControlBindings::Slot>& ControlBindings::mutableSlots() {
  // The list is never resized after this, so pointers from find() and the references swapInto
  // works on stay valid.
  static std::vector<Slot> slots = buildSlots();
  return slots;
}

const std::vector<ControlBindings::Slot>& ControlBindings::slots() { return mutableSlots(); }

const ControlBindings::Slot* ControlBindings::find(std::string_view id) {
  for (const Slot& s : slots())
    if (s.id == id) return &s;
  return nullptr;
}

bool ControlBindings::accepts(Kind kind, std::string_view control) {
  if (kind == Kind::Pad) return std::find(std::begin(kPadButtons), std::end(kPadButtons), control) != std::end(kPadButtons);
  if (control == "escape" || control == "anyKey") return false;
  return host::isKnownControl("<Keyboard>/" + std::string(control));
}

int ControlBindings::revision() { return revisionCounter; }

// Writes the slot's present control to its targets, so the caller sets s.control first. A slot
// with Xbox and PlayStation targets set to "buttonWest" writes "<XInputController>/buttonWest" and
// "<DualShockGamepad>/buttonWest".
void ControlBindings::apply(const Slot& s) {
  host::InputActionDefinition& def = PlayerInputActions::editableDefinition();
  for (const Target& t : s.targets) def.setBindingPath("GamePlay", s.action, t.binding, t.part, "<" + t.device + ">/" + s.control);
  ++revisionCounter;
}

// If Jump has space and another key slot has k, giving Jump k leaves the other with space. The
// other slot is changed first, while s still holds its old control. Nothing is checked or stored
// here; callers run accepts() beforehand.
std::string ControlBindings::swapInto(Slot& s, std::string_view control) {
  std::string swapped;
  if (s.control == control) return swapped;
  for (Slot& other : mutableSlots())
    if (&other != &s && other.kind == s.kind && other.control == control) {
      other.control = s.control;
      apply(other);
      swapped = other.id;
    }
  s.control = std::string(control);
  apply(s);
  return swapped;
}

void ControlBindings::store() {
  host::Settings& st = host::Settings::shared();
  for (const Slot& s : slots()) {
    // An entry found in the store for a fixed slot stays there; loadStored logs and ignores it.
    if (s.fixed) continue;
    // A slot at its default keeps no entry, so it follows the built-in default if that changes.
    if (s.control == s.defaultControl) st.deleteKey(slotName(s));
    else st.setText(slotName(s), s.control);
  }
  st.save();
}

// An empty result means either refused or done without a swap; only ok tells them apart.
std::string ControlBindings::rebind(std::string_view id, std::string_view control, bool* ok) {
  Slot* s = nullptr;
  for (Slot& x : mutableSlots())
    if (x.id == id) s = &x;
  const bool usable = s && !s->fixed && accepts(s->kind, control);
  if (ok) *ok = usable;
  if (!usable) return {};
  std::string swapped = swapInto(*s, control);
  store();
  host::Log::write("controls: " + s->id + " = " + s->control + (swapped.empty() ? "" : " (swapped with " + swapped + ")"));
  return swapped;
}

void ControlBindings::resetToDefaults() {
  for (Slot& s : mutableSlots())
    if (s.control != s.defaultControl) {
      // Set directly, not through swapInto, which would hand this slot's control to another slot,
      // perhaps one already reset.
      s.control = s.defaultControl;
      apply(s);
    }
  store();
  host::Log::write("controls: every binding back to its default");
}

void ControlBindings::useDefaults() {
  for (Slot& s : mutableSlots())
    if (s.control != s.defaultControl) {
      s.control = s.defaultControl;
      apply(s);
    }
  ++revisionCounter;
}

void ControlBindings::loadStored() {
  // From the defaults, then each stored entry in turn, swapping like a change on the page:
  // whatever the file holds, no control works two actions.
  useDefaults();
  const host::Settings& st = host::Settings::shared();
  for (Slot& s : mutableSlots()) {
    const std::string key = slotName(s);
    if (!st.hasKey(key)) continue;
    const std::string where = "controls: " + st.path() + ":" + std::to_string(st.lineOf(key)) + ": " + key + ": ";
    if (s.fixed) {
      host::Log::write(where + "this binding cannot be changed; the default \"" + s.defaultControl + "\" is used");
      continue;
    }
    if (!st.hasText(key)) {
      host::Log::write(where + "expected the name of a " + (s.kind == Kind::Key ? "key" : "pad button") +
                       "; the default \"" + s.defaultControl + "\" is used");
      continue;
    }
    const std::string control = st.getText(key);
    if (!accepts(s.kind, control)) {
      host::Log::write(where + "\"" + control + "\" is no " +
                       (s.kind == Kind::Key ? "key a binding can have" : "pad button a binding can have") +
                       "; the default \"" + s.defaultControl + "\" is used");
      continue;
    }
    // A swap may change a slot whose own entry comes later. With defaults space and k stored as k
    // and space, the first entry swaps both slots, and the second finds its control already in
    // place and changes nothing.
    swapInto(s, control);
  }
  ++revisionCounter;
}
