// The boss-arena entry: the first time the player's hit box steps into its trigger area,
// the boss fight is switched on and the trigger removes itself.
#pragma once

#include "host/component.h"

class PlayerEnter : public host::Component {
 public:
  GK_COMPONENT(PlayerEnter)

  void onTriggerBegin(host::Collider& other) override;
};
