// A pool of venom on the floor: it burns the player once each time his hit box starts
// touching it; wading on does not hurt again until his hit box comes back after its rest.
#pragma once

#include "traps/touch_damage.h"

class VenomPool : public TouchHazard {
 public:
  GK_COMPONENT(VenomPool)
};
