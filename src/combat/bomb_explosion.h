// The blast of a bomb's explosion (see Explosion in explosion_hit.h).
#pragma once

#include "combat/explosion_hit.h"

class BombExplosion : public Explosion {
 public:
  GK_COMPONENT(BombExplosion)
};
