// A melee weapon lying in a room or standing in the shop. With the player's body inside,
// a tips box shows its name and damage (and price); a press of "UseKey" (after paying, for
// a shop good) puts the new weapon object into his hand in place of the old one.
#pragma once

#include <string>
#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "items/pickup_common.h"
#include "player/component_controls.h"

class SwordObj : public host::Component {
 public:
  GK_COMPONENT(SwordObj)

  bool isShopItem = false;           // tuning: sold in the shop
  int price = 0;                     // tuning: coins
  host::TemplateRef noMoneyTips;     // tuning: tip shown without enough coins
  int weaponID = 0;                  // tuning: melee weapon id, 0..19
  host::TemplateRef weaponAttack;    // tuning: the weapon object put into the hand
  std::string propName;              // tuning: weapon kind given to the slot (never "Bow")
  std::string weaponName;            // tuning: shown in the tips box and given to the slot
  // tuning: the string-table key of the name in the tips box ("" shows the name field itself)
  std::string nameKey;
  int weaponDamage = 0;              // tuning: damage shown in the tips box

  bool canPick = false;  // the player's body is inside
  std::string sprite;
  std::string weaponProp;  // the tips text

  std::string tipsText() const;
  void PickWeapon();

  void visitFields(host::FieldVisitor& v) override;
  void validate(host::FieldErrors& e) const override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onStart() override;
  void onTriggerBegin(host::Collider& other) override;
  void onTriggerEnd(host::Collider& other) override;

 private:
  ComponentControls controls;
  PlayerPoints points;
};
