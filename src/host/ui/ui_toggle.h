// An on/off switch of the UI. It needs a UiButton on its object: the button gives it the
// focus, pointer and submit, and each click flips the toggle. A toggle of a group (toggles
// with the same group name under the same canvas) turns the others of the group off when
// it turns on, and a click on the one that is on keeps it on, so exactly one stays on (the
// language choice). Every change runs the "calls" entries, then the onValueChanged hooks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/component.h"

namespace host {

class UiToggle : public Component {
 public:
  GK_COMPONENT(UiToggle)

  bool isOn = false;   // tuning
  std::string group;   // tuning: "" for a free toggle
  ObjectRef graphic;   // tuning: shown while on (the check mark); may be empty
  // tuning: run on every change, each "Object/Path:Operation"
  std::vector<std::string> calls;

  std::vector<std::function<void(bool)>> onValueChanged;

  void visitFields(FieldVisitor& v) override;
  void onCreate() override { wire(); }
  void onStart() override;

  // What a click does.
  void click();
  // Changes the state; a change turns the group's others off and runs the calls when notify.
  void setIsOn(bool on, bool notify = true);

 private:
  void wire();
  void showGraphic();
  bool wired_ = false;
};

}  // namespace host
