// The weapon slot's carried state: the weapon id (0 to 19 melee, 20 and up the bows) and
// the arrows a bow shot fires. Both live class-wide; the id is copied from the run record
// when the level starts, the arrow count only when the weapon is a bow. Attacking, the
// weapon object and the icon come with the weapon slot's behaviour later.
#pragma once

#include "host/component.h"

class WeaponImage : public host::Component {
 public:
  GK_COMPONENT(WeaponImage)

  static constexpr int kFirstBowID = 20;

  inline static int weaponID = 0;
  inline static int currentArrowNum = 0;  // arrows per bow shot

  void onStart() override;
};
