// The item slot's carried state: which item the player holds and how many uses are left.
// Both live class-wide and are copied from the run record when the level starts. Using
// the item, its icon and its count display come with the item slot's behaviour later.
#pragma once

#include "host/component.h"

class ItemImages : public host::Component {
 public:
  GK_COMPONENT(ItemImages)

  inline static int itemID = 0;           // 0 Boomerang, 1 FireBall, 2 MineBomb, 3 Sickle, 4 CrossBow
  inline static int curItemQuantity = 0;  // uses left

  void onStart() override;
};
