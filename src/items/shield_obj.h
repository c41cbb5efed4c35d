// A shield lying in a room or standing in the shop. Taking it builds the new shield on the
// player at "Pos_Shield" in place of the old one and writes its id into the run record at
// once, so even a death-free restart of the level keeps it.
#pragma once

#include <string>
#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "items/pickup_common.h"
#include "player/component_controls.h"

class ShieldObj : public host::Component {
 public:
  GK_COMPONENT(ShieldObj)

  bool isShopItem = false;         // tuning: sold in the shop
  int price = 0;                   // tuning: coins
  host::TemplateRef noMoneyTips;   // tuning: tip shown without enough coins
  int shieldID = 0;                // tuning: shield id
  host::TemplateRef shieldBlock;   // tuning: the shield object built on the player
  std::string shieldName;          // tuning: shown in the tips box
  // tuning: the string-table key of the name in the tips box ("" shows the name field itself)
  std::string nameKey;
  int shieldDefense = 0;           // tuning: defence shown in the tips box

  bool canPick = false;  // the player's body is inside
  std::string sprite;
  std::string shieldProp;  // the tips text

  std::string tipsText() const;
  void PickShield();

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
