// A drop-down list of the UI: a caption showing the chosen option, and a list that opens
// under `list` on a click or submit. It needs a UiButton on its object (focus, pointer,
// submit). The list's rows are made from `options` when the drop-down starts, one
// button with a text each, `itemHeight` apart from the list's top; an open list has the
// focus on the chosen row, moves with up and down, picks with a click or submit, and
// closes without a change on cancel (Escape, "<Gamepad>/buttonEast") or when the focus
// leaves it. A pick that changes the value runs the "calls" entries, then the
// onValueChanged hooks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/component.h"

namespace host {

class UiDropdown : public Component {
 public:
  GK_COMPONENT(UiDropdown)

  std::vector<std::string> options;  // tuning: the texts of the rows, UTF-8
  // tuning: keys of the string tables, one a row; when set, the rows and the caption show
  // the current language's entries in place of options
  std::vector<std::string> optionKeys;
  int value = 0;                     // tuning: index into options
  ObjectRef captionText;             // tuning: a UiText showing the chosen option; may be empty
  ObjectRef list;                    // tuning: the list's object, inactive while closed
  float itemHeight = 34;             // tuning: reference pixels a row
  float itemFontSize = 22;           // tuning: reference pixels of a row's text
  // tuning: run on every change, each "Object/Path:Operation"
  std::vector<std::string> calls;

  std::vector<std::function<void(int)>> onValueChanged;

  void visitFields(FieldVisitor& v) override;
  void validate(FieldErrors& e) const override;
  void onCreate() override { wire(); }
  void onStart() override;
  void onFrame() override;
  void onDeactivate() override;
  void onAfterFrame() override;

  bool expanded() const;
  // Opens the list with the focus on the chosen row; closes it, the focus back on the
  // drop-down.
  void show();
  void hide();
  // Clamps into the options; a change shows itself and, when notify, runs the calls and hooks.
  void setValue(int v, bool notify = true);
  // The row objects, in option order (made at start).
  const std::vector<ObjectHandle>& items() const { return items_; }

 private:
  void wire();
  void buildItems();
  void pick(int index);
  void showCaption();
  bool wired_ = false;
  int shownVersion_ = 0;
  void refreshOptions();
  std::vector<ObjectHandle> items_;
};

}  // namespace host
