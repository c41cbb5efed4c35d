// A bomb lying in a room or dropped: it flies to the player when he comes close and,
// touched by his body, adds one to the bomb counter and makes the HUD's bomb number pop.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

namespace host {
class Rigidbody;
}
class BombNumber;

class BombObj : public host::Component {
 public:
  GK_COMPONENT(BombObj)

  host::Handle<BombNumber> bombNumber;  // the HUD's "Bomb_Number", found at creation
  float autoPickDistance = 0;           // tuning: units; closer than this it flies to the player
  float speed = 0;                      // tuning: units/s of that flight
  host::Handle<host::Rigidbody> rg2d;   // own body, found at creation

  void visitFields(host::FieldVisitor& v) override;
  void onCreate() override;
  void onFrame() override;
  void onTriggerBegin(host::Collider& other) override;
};
