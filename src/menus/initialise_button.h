// Keeps the keyboard and game-pad focus alive: whenever nothing is focused (a click on
// empty space, a panel closing), the last focused widget gets the focus back.
#pragma once

#include "host/component.h"
#include "host/handle.h"

class InitialiseButton : public host::Component {
 public:
  GK_COMPONENT(InitialiseButton)

  host::ObjectHandle lastselect;  // the last focused widget

  void onStart() override;
  void onFrame() override;
};
