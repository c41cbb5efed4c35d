// The end-of-run summary on the victory and the death panels: writes the run's statistics
// into the UiText on its object whenever it is shown, and keeps them current while shown.
#pragma once

#include "host/component.h"

class RunSummary : public host::Component {
 public:
  GK_COMPONENT(RunSummary)

  void onActivate() override;
  void onFrame() override;

 private:
  void refresh();
};
