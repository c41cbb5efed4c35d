// A spinning saw: it cuts the player once each time his hit box starts touching it, like
// the spikes. The spin is only its animation.
#pragma once

#include "sound/sounds.h"
#include "traps/touch_damage.h"

class Chainsaw : public TouchHazard {
 public:
  GK_COMPONENT(Chainsaw)

 protected:
  std::string_view hitSound() const override { return sound::kSawHit; }
};
