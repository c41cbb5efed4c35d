// A bundle of mines lying in a room, taken by walking into it with the player's body:
// no key, whatever the input state, in place of the carried item and its count.
#pragma once

#include <string>

#include "host/component.h"
#include "host/fields.h"

class MineBombObj : public host::Component {
 public:
  GK_COMPONENT(MineBombObj)

  int minNumber = 1;  // tuning: smallest count
  int maxNumber = 2;  // tuning: one above the largest count

  std::string sprite;

  int count() const { return num; }

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;

 private:
  int num = 0;
};
