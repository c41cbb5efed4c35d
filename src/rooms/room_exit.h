// An exit of a room: when the player's body enters its trigger area, he is moved to the
// matching arrival point of the neighbouring room and the camera follows.
#pragma once

#include "host/component.h"

class RoomExit : public host::Component {
 public:
  GK_COMPONENT(RoomExit)

  void onTriggerBegin(host::Collider& other) override;
};
