// A free mover: every physics step its body moves at `speed` in the direction of the Move
// action, on both axes, with no gravity handling, jumping or input gate.
#pragma once


#include "host/component.h"
#include "host/fields.h"
#include "host/math.h"
#include "player/component_controls.h"

class Player : public host::Component {
 public:
  GK_COMPONENT(Player)

  Player();
  ~Player() override;

  host::ObjectRef rb2d;  // tuning: the object whose Rigidbody is moved (this object when empty)
  float speed = 0;       // tuning: units/s
  ComponentControls controls;
  host::Vec2 move;  // last Move value, (0, 0) when released

  void visitFields(host::FieldVisitor& v) override;
  void onCreate() override;
  void onPhysicsStep() override;
};
