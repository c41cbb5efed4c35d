// A crossbow's bolt: a straight flyer (see straight_flyer.h), with a shorter reach.
#pragma once

#include "combat/straight_flyer.h"
#include "sound/sounds.h"

class CrossBowArrow : public StraightFlyer {
 public:
  GK_COMPONENT(CrossBowArrow)
  CrossBowArrow() : StraightFlyer(80, sound::kCrossbow) {}
};
