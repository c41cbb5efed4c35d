// A panel of the UI: shows and hides its object, gives the focus to firstSelected when it
// is shown, and answers cancel (Escape, "<Gamepad>/buttonEast") while the focus is inside
// it: with cancelOperation on cancelTarget, then the onCancel hook.
#pragma once

#include <functional>
#include <string>

#include "host/component.h"

namespace host {

class UiPanel : public Component {
 public:
  GK_COMPONENT(UiPanel)

  ObjectRef firstSelected;      // tuning: the widget focused when the panel is shown
  ObjectRef cancelTarget;       // tuning: whose component runs cancelOperation
  std::string cancelOperation;  // tuning: a public operation of one of cancelTarget's components

  std::function<void()> onCancel;

  void visitFields(FieldVisitor& v) override;
  void validate(FieldErrors& e) const override;
  bool callOperation(std::string_view name) override;

  // Activates the object and clears the focus, then focuses firstSelected.
  void show();
  void hide();
  bool handlesCancel() const { return (cancelTarget && !cancelOperation.empty()) || bool(onCancel); }
  void cancel();
};

}  // namespace host
