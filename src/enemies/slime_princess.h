// The captive of the last arena: the player's touch opens her prison and shows the success
// panel. What the panel offers comes from the scene.
#pragma once

#include "host/component.h"
#include "host/fields.h"

class SlimePrincess : public host::Component {
 public:
  GK_COMPONENT(SlimePrincess)

  host::ObjectRef prison;           // tuning: the cage, shown until she is freed
  host::ObjectRef gameSucessPanel;  // tuning: the success panel, inactive until shown

  void visitFields(host::FieldVisitor& v) override;
  void onTriggerBegin(host::Collider& other) override;
};
