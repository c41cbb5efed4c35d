// A bow's arrow: a straight flyer (see straight_flyer.h).
#pragma once

#include "combat/straight_flyer.h"
#include "sound/sounds.h"

class Arrow : public StraightFlyer {
 public:
  GK_COMPONENT(Arrow)
  Arrow() : StraightFlyer(100, sound::kBowShot) {}
};
