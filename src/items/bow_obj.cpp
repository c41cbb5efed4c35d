#include "items/bow_obj.h"

#include "combat/weapon_image.h"
#include "host/content.h"
#include "host/random.h"
#include "host/scene_object.h"
#include "host/ui/ui_image.h"
#include "host/world.h"
#include "player/player_shapes.h"

void BowObj::visitFields(host::FieldVisitor& v) {
  v.field("isShopItem", isShopItem);
  v.field("price", price);
  v.field("noMoneyTips", noMoneyTips);
  v.field("bowID", bowID);
  v.field("propName", propName);
  v.field("weaponName", weaponName);
  v.field("weaponNameCN", weaponNameCN);
  v.field("nameKey", nameKey);
  v.field("weaponDamage", weaponDamage);
  v.field("arrowNumbers", arrowNumbers);
}

void BowObj::validate(host::FieldErrors& e) const {
  validateShopGood(e, isShopItem, price, noMoneyTips);
  int first = WeaponImage::kFirstBowID;
  if (bowID < first || bowID >= first + WeaponImage::kBowCount) e.fail("bowID", "a bow id lies in 20..29");
  if (propName != "Bow") e.fail("propName", "a bow's kind is \"Bow\"");
  if (weaponName != "Bow" + std::to_string(bowID - (first - 1)))
    e.fail("weaponName", "a bow's name is \"Bow\" followed by bowID - 19");
  if (arrowNumbers.empty()) e.fail("arrowNumbers", "needs at least one arrow count");
  for (int n : arrowNumbers)
    if (n < 1 || n > 3) e.fail("arrowNumbers", "arrow counts lie in 1..3");
}

bool BowObj::callOperation(std::string_view name) {
  static const host::Operation<BowObj> ops[] = {{"PickWeapon", &BowObj::PickWeapon}};
  return host::callNamed(this, ops, name);
}

void BowObj::onCreate() { controls.bind(*this).onPerformed(&GamePlayActions::UseKey, [this] { PickWeapon(); }); }

void BowObj::onStart() {
  sprite = ownSprite(object());
  points = findPlayerPoints(object().world(), nullptr);
  if (!arrowNumbers.empty()) arrowNum = arrowNumbers[size_t(host::Random::Range(0, int(arrowNumbers.size())))];
}

std::string BowObj::tipsText() const {
  return "**" + shownName(nameKey, weaponNameCN) + "**\n" + statLine("tips.arrows", arrowNum) + "\n" +
         statLine("tips.damage", weaponDamage) + priceLine(isShopItem, price);
}

void BowObj::onTriggerBegin(host::Collider& other) {
  if (!isPlayerBody(other)) return;
  canPick = true;
  weaponProp = tipsText();
  showTipsOf(*this, true);
}

void BowObj::onTriggerEnd(host::Collider& other) {
  if (!isPlayerBody(other)) return;
  canPick = false;
  showTipsOf(*this, false);
}

void BowObj::PickWeapon() {
  host::World& w = object().world();
  if (!payForEquipment(w, isShopItem, price, canPick, noMoneyTips, points, bowID == WeaponImage::weaponID)) return;
  if (WeaponImage::currentWeaponObj) w.destroy(WeaponImage::currentWeaponObj);
  WeaponImage::currentWeaponObj = {};
  WeaponImage::weaponAttack = {};
  WeaponImage::weaponID = bowID;
  if (host::UiImage* icon = WeaponImage::imgIcon.get()) icon->sprite = sprite;
  WeaponImage::currentWeaponPropName = propName;
  WeaponImage::currentWeaponName = weaponName;
  WeaponImage::currentArrowNum = arrowNum;
  removeTaken(*this, &weaponProp);
}
