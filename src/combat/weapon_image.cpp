#include "combat/weapon_image.h"

#include "run/global_control.h"

void WeaponImage::onStart() {
  if (GlobalControl* g = GlobalControl::Instance.get()) {
    weaponID = g->WeaponID;
    // A melee weapon keeps whatever arrow count the slot last held.
    if (weaponID >= kFirstBowID) currentArrowNum = g->ArrowQuantity;
  }
}
