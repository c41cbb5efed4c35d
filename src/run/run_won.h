// On the victory panel: when the panel is shown the run is won. The run's clock stops, the
// last level counts as cleared, the player stands still and the panel takes the focus.
#pragma once

#include "host/component.h"

class RunWon : public host::Component {
 public:
  GK_COMPONENT(RunWon)

  void onActivate() override;
};
