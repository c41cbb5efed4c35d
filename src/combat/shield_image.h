// The shield slot's carried state: the shield id, class-wide, copied from the run record
// when the level starts. Raising the shield, its object and its icon come with the shield
// slot's behaviour later.
#pragma once

#include "host/component.h"

class ShieldImage : public host::Component {
 public:
  GK_COMPONENT(ShieldImage)

  inline static int shieldID = 0;

  void onStart() override;
};
