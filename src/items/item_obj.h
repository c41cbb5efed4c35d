// An item of any id lying in a room. Its count is drawn once when it starts; with the
// player's body inside, the tips box shows name, damage and count, and a press of "UseKey"
// replaces the carried item and its count with this one.
#pragma once

#include <string>
#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "items/pickup_common.h"
#include "player/component_controls.h"

class ItemObj : public host::Component {
 public:
  GK_COMPONENT(ItemObj)

  int itmeID = 0;           // tuning: item id, 0..5
  std::string itemName;     // tuning: given to the item slot ("Boomerang", "FireBall", ...)
  std::string itemNameCN;   // tuning: shown in the tips box
  // tuning: the string-table key of the name in the tips box ("" shows the name field itself)
  std::string nameKey;
  int damage = 0;           // tuning: damage shown in the tips box
  int minItemNum = 1;       // tuning: smallest count
  int maxItemNum = 2;       // tuning: one above the largest count

  bool picking = false;  // the player's body is inside
  std::string sprite;

  int count() const { return num; }
  std::string tipsText() const;
  void PickItem();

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
