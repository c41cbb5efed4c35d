// The controls page of the options: every action with its keys and its pad button, each a
// BindingButton. Choosing one listens for the new key (or pad button): the next key press
// (or pad button) becomes the binding, a key another action had is swapped to it, Escape
// cancels; meanwhile the menus' navigation stands aside. "Reset to defaults" puts every
// binding back. Changes are stored at once (ControlBindings). The status line (`status`, a
// UiText) says what happened. Opened from an options panel by its Controls button (Open),
// it hides that panel and gives it back, with the focus on that button, on Close.
#pragma once

#include <string>
#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

class ControlsMenu : public host::Component {
 public:
  GK_COMPONENT(ControlsMenu)

  host::ObjectRef status;        // tuning: the object with the status line's UiText
  host::ObjectRef firstSelected;  // tuning: the cell focused when the page opens

  void Open();
  void Close();
  void ResetBindings();

  // Listens for the slot's new control from the next frame on.
  void listenFor(const std::string& slot);
  void cancelListening();
  // The slot being listened for ("" when none).
  const std::string& listeningFor() const { return listening_; }
  // The string-table key naming a slot's row ("controls.jump").
  static std::string rowKey(std::string_view slot);

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;
  void onAfterFrame() override;

 private:
  void take(const std::string& control);
  void say(std::string key, std::vector<std::string> args = {});

  std::string listening_;
  uint64_t listenFrom_ = 0;       // first frame a press counts
  host::ObjectHandle returnPanel_;  // the options panel it was opened from
  host::ObjectHandle returnFocus_;  // the button that opened it
  std::string statusKey_ = "controls.hint";
  std::vector<std::string> statusArgs_;  // slot ids and controls, named when shown
  int shownVersion_ = -1;
};
