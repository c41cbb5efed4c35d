// Spikes: a trigger area that hurts the player once each time his hit box (the circle)
// starts touching it. Standing on the spikes does not hurt again until his hit box comes
// back on after the rest that follows a hit, which begins a new contact.
#pragma once

#include "sound/sounds.h"
#include "traps/touch_damage.h"

class Spike : public TouchHazard {
 public:
  GK_COMPONENT(Spike)

 protected:
  std::string_view hitSound() const override { return sound::kSpikeHit; }
};
