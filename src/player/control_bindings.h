// The player's own bindings: every keyboard key and pad button of the game's actions that
// the controls page can change, kept in the settings store beside the other settings
// ("binding.Jump.key1": "space", "binding.Jump.pad": "buttonSouth"). A slot is one
// changeable binding:
//   "<Action>.key1", ".key2"         the action's first and second keyboard key
//   "Move.<part>.key1", ".key2"      a direction of the first (WASD) and second (arrows) set
//   "<Action>.pad"                   the action's pad button, on every kind of pad at once
//                                    (Xbox, PlayStation and other makes)
// A change applies to the game's action definition, so every live action set follows at
// once. Giving a slot a control another slot of its kind has swaps the two: no key or
// button ever works two actions. Escape cancels a change and stays the pause key; the
// d-pad and the sticks stay movement.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ControlBindings {
 public:
  enum class Kind { Key, Pad };
  struct Target {
    size_t binding = 0;  // index among the action's bindings
    int part = -1;       // part of a composite, or -1
    std::string device;  // "Keyboard", "XInputController", "DualShockGamepad", "Gamepad"
  };
  struct Slot {
    std::string id;              // "Jump.key1"
    std::string action;          // "Jump"
    Kind kind = Kind::Key;
    std::string defaultControl;  // "space"
    std::string control;         // the control it has now
    bool fixed = false;          // shown, never changed (Escape for the pause)
    std::vector<Target> targets;
  };

  static constexpr const char* kKeyPrefix = "binding.";

  static const std::vector<Slot>& slots();
  static const Slot* find(std::string_view id);
  // Could a slot of this kind take the control ("k", "buttonNorth")?
  static bool accepts(Kind kind, std::string_view control);

  // Gives the slot the control, swapping with the slot of its kind that had it, and stores
  // the bindings. Returns the id of the slot swapped with ("" when none); false in `ok`
  // when the slot is unknown or fixed or the control not accepted.
  static std::string rebind(std::string_view id, std::string_view control, bool* ok = nullptr);
  // Every slot back to its default; the stored entries go.
  static void resetToDefaults();
  // The same in memory only, the store untouched (a test, a fresh program state).
  static void useDefaults();
  // Reads the stored entries (program start, or after the store was replaced); an entry
  // that names no usable control keeps the slot's default and says so in the log.
  static void loadStored();
  // Moves on at every change, so prompts know to redo their texts.
  static int revision();

 private:
  static std::vector<Slot>& mutableSlots();
  static void apply(const Slot& s);
  static std::string swapInto(Slot& s, std::string_view control);
  static void store();
};
