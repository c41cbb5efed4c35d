/*
 * Each cell redraws its label from ControlBindings after every frame, so a rebinding, a swap or a
 * change of device shows up without the cell being told. A click goes the other way: the cell
 * looks for a ControlsMenu on its own object and then up through its parents, and hands it the
 * slot id. While that menu reports this slot as the one listened for, the label shows a prompt in
 * place of the control's name.
 */
#include "menus/binding_button.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "host/strings.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_text.h"
#include "menus/controls_menu.h"
#include "player/control_bindings.h"
#include "player/control_names.h"

namespace {
std::string slotFault(const std::string& slot) {
  return ControlBindings::find(slot) ? "" : "names no binding of the controls (\"Jump.key1\", \"Jump.pad\", ...)";
}
}  // namespace

void BindingButton::visitFields(host::FieldVisitor& v) {
  v.field("slot", slot).required().check<slotFault>("a binding of the controls, \"Jump.key1\", \"Jump.pad\", ...");
}

std::string BindingButton::shownName(const std::string& slotId) {
  const ControlBindings::Slot* s = ControlBindings::find(slotId);
  // An unknown id is shown as it stands, so a mistyped slot can be read off the page.
  if (!s) return slotId;
  if (s->kind == ControlBindings::Kind::Key) return ControlNames::keyName(s->control);
  const std::string_view scheme = ControlNames::schemeInUse();
  return ControlNames::padName(scheme == "Keyboard" ? "XboxGamePad" : scheme, s->control);
}

ControlsMenu* BindingButton::menu() const {
  for (const host::SceneObject* o = &object(); o; o = o->parentObject())
    if (auto* m = o->getComponent<ControlsMenu>()) return m;
  return nullptr;
}

void BindingButton::onStart() {
  auto* button = object().getComponent<host::UiButton>();
  if (!button) return;
  const ControlBindings::Slot* s = ControlBindings::find(slot);
  if (s && s->fixed) button->interactable = false;
  // The click keeps a handle instead of `this`, so a click that finds the component gone does
  // nothing.
  button->onClick.push_back([self = handleAs<BindingButton>()] {
    if (BindingButton* b = self.get())
      if (ControlsMenu* m = b->menu()) m->listenFor(b->slot);
  });
}

void BindingButton::refresh() {
  host::SceneObject* label = object().findChild("Label");
  auto* text = label ? label->getComponent<host::UiText>() : nullptr;
  if (!text) return;
  std::string shown;
  const ControlsMenu* m = menu();
  if (m && m->listeningFor() == slot) {
    const ControlBindings::Slot* s = ControlBindings::find(slot);
    shown = host::Strings::get(s && s->kind == ControlBindings::Kind::Pad ? "controls.waiting_pad" : "controls.waiting_key");
  } else {
    shown = shownName(slot);
  }
  // This runs every frame, so the text is written only when it differs.
  if (text->text != shown) text->text = shown;
}
