// A crossbow's bolt: a straight flyer (see straight_flyer.h), with a shorter reach.
#pragma once

#include "combat/straight_flyer.h"

class CrossBowArrow : public StraightFlyer {
 public:
  GK_COMPONENT(CrossBowArrow)
  CrossBowArrow() : StraightFlyer(80) {}
};
