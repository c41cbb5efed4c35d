// The blast of a mine's explosion (see Explosion in explosion_hit.h).
#pragma once

#include "combat/explosion_hit.h"

class MineBombExplosion : public Explosion {
 public:
  GK_COMPONENT(MineBombExplosion)
};
