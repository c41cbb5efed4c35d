// Switches on an arena's success platform when the "Boss" object it sits on is removed by
// its killing hit: BossHealth destroys its object at that hit, so this component acts as
// the object goes, if the boss's health stands at 0 or less and it was alive when it
// started. A boss removed alive (a scene unload), or one that never had health, switches
// nothing.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

class BossDefeatSwitch : public host::Component {
 public:
  GK_COMPONENT(BossDefeatSwitch)

  host::ObjectRef successPlatform;  // tuning: switched on at the boss's defeat; may name nothing

  void visitFields(host::FieldVisitor& v) override { v.field("successPlatform", successPlatform); }
  void onStart() override;
  void onDestroy() override;

 private:
  bool wasAlive = false;  // the boss had health above 0 when it started
};
