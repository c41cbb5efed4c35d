// A bundle of fire-balls lying in a room, taken by walking in (see walk_in_item.h).
#pragma once

#include "items/walk_in_item.h"

class FireBallObj : public WalkInItem {
 public:
  GK_COMPONENT(FireBallObj)
  FireBallObj() : WalkInItem(1, "FireBall") {}
};
