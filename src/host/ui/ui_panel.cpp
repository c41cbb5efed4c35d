/*
 * Switches a panel's object on and off, hands the focus over on showing, and on cancel runs a
 * configured operation before the hook.
 */
#include "host/ui/ui_panel.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_focus.h"

namespace host {

void UiPanel::visitFields(FieldVisitor& v) {
  v.field("firstSelected", firstSelected);
  v.field("cancelTarget", cancelTarget);
  v.field("cancelOperation", cancelOperation);
}

void UiPanel::validate(FieldErrors& e) const {
  if (!cancelTarget.path.empty() && cancelOperation.empty()) e.fail("cancelOperation", "a cancelTarget needs an operation");
  if (cancelTarget.path.empty() && !cancelOperation.empty()) e.fail("cancelTarget", "a cancelOperation needs a target");
}

bool UiPanel::callOperation(std::string_view name) {
  static const Operation<UiPanel> ops[] = {{"Show", &UiPanel::show}, {"Hide", &UiPanel::hide}};
  return callNamed(this, ops, name);
}

void UiPanel::show() {
  object().setActive(true);
  UiFocus& f = UiFocus::current();
  // Cleared first, so an empty firstSelected leaves no focus on a widget outside the panel.
  f.clear();
  if (firstSelected) f.select(firstSelected.handle);
}

void UiPanel::hide() { object().setActive(false); }

void UiPanel::cancel() {
  // The operation may destroy this panel, so the handle taken here is tested before the hook
  // member is read.
  const ObjectHandle self = objectHandle();
  if (SceneObject* t = cancelTarget.get(); t && !cancelOperation.empty())
    callOnObject(*t, cancelOperation, "panel \"" + object().name() + "\"");
  if (self && onCancel) {
    // The copy stays alive if the hook reassigns onCancel while running.
    auto f = onCancel;
    f();
  }
}

}  // namespace host
