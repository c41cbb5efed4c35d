// An item lying in a room that is taken by walking into it with the player's body: no key,
// whatever the input state, in place of the carried item and its count, drawn from
// [minNumber, maxNumber) when it starts. Fire balls and mines each name their own.
#pragma once

#include <string>

#include "host/component.h"
#include "host/fields.h"

class WalkInItem : public host::Component {
 public:
  int minNumber = 1;  // tuning: smallest count
  int maxNumber = 2;  // tuning: one above the largest count

  int count() const { return num; }

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;

 protected:
  // The item slot's id and name of what this gives.
  WalkInItem(int itemId, const char* itemName) : itemId_(itemId), itemName_(itemName) {}

 private:
  int num = 0;
  int itemId_;
  const char* itemName_;
};
