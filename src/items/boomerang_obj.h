// A bundle of boomerangs lying in a room: shown in the tips box while the player's body is
// inside, taken with "UseKey" in place of the carried item.
#pragma once

#include <string>
#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "items/pickup_common.h"
#include "player/component_controls.h"

class BoomerangObj : public host::Component {
 public:
  GK_COMPONENT(BoomerangObj)

  int damage = 0;            // tuning: damage shown in the tips box
  int minBoomerangNum = 1;   // tuning: smallest count
  int maxBoomerangNum = 2;   // tuning: one above the largest count

  bool picking = false;  // the player's body is inside
  std::string sprite;

  int count() const { return num; }
  std::string tipsText() const;
  void PickBoomerang();

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;
  void onTriggerEnd(host::Collider& other) override;

 private:
  int num = 0;
  ComponentControls controls;
};
