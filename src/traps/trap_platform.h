// The collapsing platform: once the player's feet land on it, it plays its collapse a while
// later, stops being solid a while after that and is finally removed. Leaving it does not
// stop the chain; every landing starts a chain of its own.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/routine.h"

namespace host {
class Animator;
class BoxCollider;
}  // namespace host

class TrapPlatform : public host::Component {
 public:
  GK_COMPONENT(TrapPlatform)

  host::ObjectRef boxCollider;    // tuning: the object holding the platform's solid box
  host::ObjectRef anim;           // tuning: the object holding its animator ("Collapse" trigger)
  float betweenCollapse = 0;      // tuning: s from the landing to the collapse animation
  float betweenDisableBox = 0;    // tuning: s from the collapse animation to the loss of solidity
  float betweenDestroy = 0;       // tuning: s from the loss of solidity to the removal

  void visitFields(host::FieldVisitor& v) override;
  void onTriggerBegin(host::Collider& other) override;

 private:
  host::Routine Collapse();
  host::Routine DisableBoxCollider();
  host::Routine DestroyTrapPlatform();
};
