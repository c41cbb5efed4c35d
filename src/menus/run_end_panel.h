// On the panels that end a run, the dead panel and the victory panel: while one is shown
// it keeps the keyboard and game-pad focus on its own buttons, the pause menu stays shut,
// and the PauseMenu action (Escape, the pad's start) picks its menu button.
#pragma once

#include <memory>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

class PlayerInputActions;

class RunEndPanel : public host::Component {
 public:
  GK_COMPONENT(RunEndPanel)

  host::ObjectRef menuButton;  // tuning: the button that leaves for the main menu
  std::unique_ptr<PlayerInputActions> controls;

  RunEndPanel();
  ~RunEndPanel() override;

  // Is a panel that ends the run on screen?
  static bool anyShown();
  // Clicks the menu button.
  void PickMenu();

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

 private:
  inline static host::Handle<RunEndPanel> shown_;
};
