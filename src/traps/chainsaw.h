// A spinning saw: it cuts the player once each time his hit box starts touching it, like
// the spikes. The spin is only its animation.
#pragma once

#include "traps/touch_damage.h"

class Chainsaw : public TouchHazard {
 public:
  GK_COMPONENT(Chainsaw)
};
