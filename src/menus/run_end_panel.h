// On the panels that end a run, the dead panel and the victory panel: while one is shown
// it keeps the keyboard and game-pad focus on its own buttons, the pause menu stays shut,
// and the PauseMenu action (Escape, the pad's start) picks its menu button. For its first
// confirmDelay seconds (real time) its buttons take no press at all, so a jump mashed as the
// player dies, or Enter held from the last fight, does not start a new run unseen.
#pragma once

#include <vector>

#include "host/class_state.h"
#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "player/component_controls.h"

namespace host {
class UiButton;
}

class RunEndPanel : public host::Component {
 public:
  GK_COMPONENT(RunEndPanel)

  static constexpr float kMaxConfirmDelay = 5;

  host::ObjectRef menuButton;  // tuning: the button that leaves for the main menu
  float confirmDelay = 0.5f;   // tuning: real seconds after showing before a button works
  ComponentControls controls;

  RunEndPanel();
  ~RunEndPanel() override;

  // Is a panel that ends the run on screen?
  static bool anyShown();
  // Clicks the menu button.
  void PickMenu();
  // Do the panel's buttons take presses yet?
  bool acceptsConfirm() const { return held_.empty(); }

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

 private:
  inline static host::Handle<RunEndPanel> shown_;
  static const host::ClassState classReset_;  // puts shown_ back
  void holdButtons();
  void releaseButtons();
  std::vector<host::Handle<host::UiButton>> held_;  // buttons made non-interactable on showing
  double shownAt_ = 0;                              // unscaled time of the showing
};
