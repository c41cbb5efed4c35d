/*
 * Listening for a new control is a state held in `listening_`: listenFor fills it, onFrame waits
 * for a fitting press, and take or cancelListening empties it. Open records the focused widget and
 * its parent, which Close needs to bring the former panel back. Messages go through say, which
 * keeps a string key and slot ids instead of finished text, so onAfterFrame can build the line
 * again when the strings or the bindings change.
 */
#include "menus/controls_menu.h"

#include "host/input.h"
#include "host/log.h"
#include "host/scene_object.h"
#include "host/sfx.h"
#include "host/strings.h"
#include "host/ui/ui_focus.h"
#include "host/ui/ui_panel.h"
#include "host/ui/ui_text.h"
#include "host/world.h"
#include "menus/binding_button.h"
#include "player/control_bindings.h"
#include "sound/sounds.h"

namespace {

// Empty both when the prefix is missing and when nothing follows it, so the caller needs one test:
// "<Keyboard>/space" with the prefix "<Keyboard>/" gives "space", with "<Gamepad>/" nothing.
std::string_view afterPrefix(std::string_view path, std::string_view prefix) {
  return path.substr(0, prefix.size()) == prefix ? path.substr(prefix.size()) : std::string_view();
}

}  // namespace

void ControlsMenu::visitFields(host::FieldVisitor& v) {
  v.field("status", status);
  v.field("firstSelected", firstSelected);
}

bool ControlsMenu::callOperation(std::string_view name) {
  static const host::Operation<ControlsMenu> ops[] = {
      {"Open", &ControlsMenu::Open}, {"Close", &ControlsMenu::Close}, {"ResetBindings", &ControlsMenu::ResetBindings}};
  return host::callNamed(this, ops, name);
}

std::string ControlsMenu::rowKey(std::string_view slot) {
  static const std::pair<std::string_view, std::string_view> rows[] = {
      {"Move.up", "controls.move_up"},     {"Move.down", "controls.move_down"}, {"Move.left", "controls.move_left"},
      {"Move.right", "controls.move_right"}, {"Jump", "controls.jump"},         {"Attack", "controls.attack"},
      {"UseBomb", "controls.bomb"},        {"UseKey", "controls.use_key"},     {"UseItem", "controls.item"},
      {"UseShield", "controls.shield"},    {"LookMap", "controls.map"},        {"PauseMenu", "controls.pause"}};
  // Cutting at the last dot drops only the key or pad part: "Move.up.key2" gives "Move.up" and
  // "Jump.pad" gives "Jump". An id without a dot stays whole.
  const std::string_view row = slot.substr(0, slot.rfind('.'));
  for (const auto& [id, key] : rows)
    if (id == row) return std::string(key);
  return std::string(row);
}

void ControlsMenu::onActivate() {
  say("controls.hint");
}

// However the page is hidden, the listening ends with it and is not taken up again when the page
// next shows.
void ControlsMenu::onDeactivate() { cancelListening(); }

void ControlsMenu::Open() {
  host::UiFocus& f = host::UiFocus::current();
  // The focus is read before the panel is hidden and the focus cleared, since both return handles
  // come from it. The panel is the focused widget's direct parent, so the opening button has to
  // sit right under it.
  host::SceneObject* from = f.selected();
  returnFocus_ = from ? from->handle() : host::ObjectHandle();
  host::SceneObject* panel = from ? from->parentObject() : nullptr;
  returnPanel_ = panel ? panel->handle() : host::ObjectHandle();
  if (panel) panel->setActive(false);
  object().setActive(true);
  f.clear();
  if (firstSelected) f.select(firstSelected.handle);
}

void ControlsMenu::Close() {
  cancelListening();
  object().setActive(false);
  host::UiFocus& f = host::UiFocus::current();
  f.clear();
  // The panel is shown before its button is selected, so the focus lands on an active widget.
  // Either object may be gone by now, hence the two separate checks.
  if (host::SceneObject* p = returnPanel_.get()) p->setActive(true);
  if (host::SceneObject* b = returnFocus_.get()) f.select(b->handle());
}

void ControlsMenu::ResetBindings() {
  cancelListening();
  ControlBindings::resetToDefaults();
  say("controls.reset_done");
}

void ControlsMenu::listenFor(const std::string& slot) {
  const ControlBindings::Slot* s = ControlBindings::find(slot);
  if (!s || s->fixed) return;
  listening_ = slot;
  listenFrom_ = object().world().time().frameCount + 1;  // not the press that chose it
  host::UiFocus::current().holdInputThrough(listenFrom_);
  say("controls.hint");
}

void ControlsMenu::cancelListening() { listening_.clear(); }

void ControlsMenu::onFrame() {
  if (listening_.empty()) return;
  const uint64_t frame = object().world().time().frameCount;
  // Renewed each frame for one frame more, so the press that is taken or cancels does not also
  // steer the menu, and the hold runs out by itself once listening ends.
  host::UiFocus::current().holdInputThrough(frame + 1);
  if (frame < listenFrom_) return;
  const ControlBindings::Slot* s = ControlBindings::find(listening_);
  if (!s) {
    cancelListening();
    return;
  }
  const host::Input& in = object().world().input();
  const bool wantsKey = s->kind == ControlBindings::Kind::Key;
  // Escape gets a pass of its own before the others, so it cancels whatever else was pressed in
  // the same frame, and also when a pad button is awaited.
  for (const std::string& pressed : in.pressesThisFrame()) {
    if (pressed == "<Keyboard>/escape") {
      cancelListening();
      say("controls.cancelled");
      return;
    }
  }
  for (const std::string& pressed : in.pressesThisFrame()) {
    const std::string_view control = afterPrefix(pressed, wantsKey ? "<Keyboard>/" : "<Gamepad>/");
    // A press on the other device, or one this kind of slot does not accept, is passed over and
    // the listening goes on.
    if (control.empty() || !ControlBindings::accepts(s->kind, control)) continue;
    take(std::string(control));
    return;
  }
}

void ControlsMenu::take(const std::string& control) {
  // Copied first, because cancelListening empties `listening_` and the rebinding still needs the
  // id.
  const std::string slot = listening_;
  cancelListening();
  const std::string swapped = ControlBindings::rebind(slot, control);
  host::Sfx::playUi(sound::kMenuConfirm);
  // The same id goes in twice because the two places are read differently: the first becomes the
  // row's name, the second the control the slot has now.
  if (swapped.empty()) say("controls.changed", {slot, slot});
  else say("controls.swapped", {swapped, swapped});
}

void ControlsMenu::say(std::string key, std::vector<std::string> args) {
  statusKey_ = std::move(key);
  statusArgs_ = std::move(args);
  // Forces the line to be rebuilt at once, even when neither strings nor bindings have changed
  // since the last message.
  shownVersion_ = -1;
  onAfterFrame();
}

void ControlsMenu::onAfterFrame() {
  // Folds two counters into one number. The factor keeps a step in one from hiding a step in the
  // other: strings 3 and revision 2 give 15841, strings 2 and revision 3 give 23759, where a plain
  // sum would be 5 both times.
  const int version = host::Strings::version() + ControlBindings::revision() * 7919;
  if (version == shownVersion_) return;
  shownVersion_ = version;
  host::SceneObject* o = status.get();
  auto* text = o ? o->getComponent<host::UiText>() : nullptr;
  if (!text) return;
  // Arguments: a row (its name) and a slot (the control it has now).
  std::vector<std::string> shown;
  if (statusArgs_.size() == 2) {
    shown.push_back(host::Strings::get(rowKey(statusArgs_[0])));
    shown.push_back(BindingButton::shownName(statusArgs_[1]));
  }
  text->text = host::Strings::format(statusKey_, shown);
}
