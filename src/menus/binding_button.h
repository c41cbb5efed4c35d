// One cell of the controls page: a button showing the key or pad button a binding slot of
// ControlBindings has now (its child "Label"), named for the device in use (pad buttons in
// the look of the pad last used, Xbox's while the keyboard is in use). A click asks the
// page's ControlsMenu to listen for the new one; a fixed slot (Escape for the pause) is
// shown but cannot be clicked.
#pragma once

#include <string>

#include "host/component.h"
#include "host/fields.h"

class ControlsMenu;

class BindingButton : public host::Component {
 public:
  GK_COMPONENT(BindingButton)

  std::string slot;  // tuning: a slot of ControlBindings ("Jump.key1", "Move.up.key2", "Jump.pad")

  // The name the cell shows for the slot now.
  static std::string shownName(const std::string& slot);

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onActivate() override { refresh(); }
  void onAfterFrame() override { refresh(); }

 private:
  ControlsMenu* menu() const;
  void refresh();
};
