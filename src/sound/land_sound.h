// Plays a sound when the object's falling body comes down on something: a falling speed
// above minSpeed that stops from one physics step to the next is a landing. Heard once,
// or at every landing.
#pragma once

#include <string>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

namespace host {
class Rigidbody;
}

class LandSound : public host::Component {
 public:
  GK_COMPONENT(LandSound)

  std::string sound;     // tuning: the effect (audio/sfx/NAME.json)
  float minSpeed = 2;    // tuning: units/s of falling that count as a landing when stopped
  bool once = true;      // tuning: heard at the first landing only

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onPhysicsStep() override;

 private:
  host::Handle<host::Rigidbody> body;
  float lastFall = 0;  // units/s downward at the last step
  bool heard = false;
};
