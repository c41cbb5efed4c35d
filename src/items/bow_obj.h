// A bow lying in a room or standing in the shop. Its arrow count is drawn once when it
// starts, so the tips box and the bow agree; taking it drops the melee weapon object, since
// a bow fires from the player's fire point and has no object of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/component.h"
#include "host/fields.h"
#include "items/pickup_common.h"
#include "player/component_controls.h"

class BowObj : public host::Component {
 public:
  GK_COMPONENT(BowObj)

  bool isShopItem = false;          // tuning: sold in the shop
  int price = 0;                    // tuning: coins
  host::TemplateRef noMoneyTips;    // tuning: tip shown without enough coins
  int bowID = 20;                   // tuning: bow id, 20..29
  std::string propName;             // tuning: "Bow"
  std::string weaponName;           // tuning: "Bow" + (bowID - 19)
  std::string weaponNameCN;         // tuning: shown in the tips box
  // tuning: the string-table key of the name in the tips box ("" shows the name field itself)
  std::string nameKey;
  int weaponDamage = 0;             // tuning: damage shown in the tips box
  std::vector<int> arrowNumbers;    // tuning: arrow counts per shot (1..3) to draw from

  bool canPick = false;  // the player's body is inside
  std::string sprite;
  std::string weaponProp;  // the tips text

  int drawnArrows() const { return arrowNum; }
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
  int arrowNum = 0;
  ComponentControls controls;
  PlayerPoints points;
};
