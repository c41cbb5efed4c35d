// A blood splash: its animation plays the splatter once, and the object removes itself
// timeToDestroy seconds of game time after it starts.
#pragma once

#include "host/component.h"
#include "host/fields.h"

class BloodEffect : public host::Component {
 public:
  GK_COMPONENT(BloodEffect)

  float timeToDestroy = 0.5f;  // tuning: seconds of game time until the object is removed

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
};
