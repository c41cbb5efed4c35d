// A bundle of mines lying in a room, taken by walking in (see walk_in_item.h).
#pragma once

#include "items/walk_in_item.h"

class MineBombObj : public WalkInItem {
 public:
  GK_COMPONENT(MineBombObj)
  MineBombObj() : WalkInItem(2, "MineBomb") {}
};
