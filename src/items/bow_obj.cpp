/*
 * Shows the bow's tips and sets canPick while the player's body is inside the trigger. The use key
 * or a call by name runs PickWeapon, which first asks payForEquipment and then replaces the
 * carried weapon. That weapon is described by class-wide fields of WeaponImage, so they have to
 * change together. The arrow count and the sprite are settled at start and handed over at the
 * pickup.
 */
#include "items/bow_obj.h"

#include "combat/weapon_image.h"
#include "host/content.h"
#include "host/random.h"
#include "host/scene_object.h"
#include "host/ui/ui_image.h"
#include "host/world.h"
#include "player/player_shapes.h"

namespace {
constexpr const char* kBowKind[] = {"Bow"};
}  // namespace

void BowObj::visitFields(host::FieldVisitor& v) {
  v.field("isShopItem", isShopItem);
  v.field("price", price).unit("coins");
  v.field("noMoneyTips", noMoneyTips).doc("the tip shown without enough coins");
  v.field("bowID", bowID).range(WeaponImage::kFirstBowID, WeaponImage::kFirstBowID + WeaponImage::kBowCount - 1);
  v.field("propName", propName).oneOf(kBowKind).required();
  v.field("weaponName", weaponName).doc("\"Bow\" followed by bowID - 19");
  v.field("weaponNameCN", weaponNameCN);
  v.field("nameKey", nameKey).doc("a key of the string tables");
  v.field("weaponDamage", weaponDamage).unit("hit points");
  v.field("arrowNumbers", arrowNumbers).nonEmpty().range(1, 3);
}

void BowObj::validate(host::FieldErrors& e) const {
  validateShopGood(e, isShopItem, price, noMoneyTips);
  // The message's 19 is kFirstBowID - 1, so the names count from 1: bowID 20 is "Bow1" and 22 is
  // "Bow3".
  if (weaponName != "Bow" + std::to_string(bowID - (WeaponImage::kFirstBowID - 1)))
    e.fail("weaponName", "a bow's name is \"Bow\" followed by bowID - 19");
}

bool BowObj::callOperation(std::string_view name) {
  static const host::Operation<BowObj> ops[] = {{"PickWeapon", &BowObj::PickWeapon}};
  return host::callNamed(this, ops, name);
}

void BowObj::onCreate() { controls.bind(*this).onPerformed(&GamePlayActions::UseKey, [this] { PickWeapon(); }); }

void BowObj::onStart() {
  sprite = ownSprite(object());
  points = findPlayerPoints(object().world(), nullptr);
  // The upper bound is excluded, so three entries give index 0, 1 or 2. A number listed twice can
  // be drawn through either entry; an empty list leaves arrowNum as it was.
  if (!arrowNumbers.empty()) arrowNum = arrowNumbers[size_t(host::Random::Range(0, int(arrowNumbers.size())))];
}

std::string BowObj::tipsText() const {
  return "**" + shownName(nameKey, weaponNameCN) + "**\n" + statLine("tips.arrows", arrowNum) + "\n" +
         statLine("tips.damage", weaponDamage) + priceLine(isShopItem, price);
}

void BowObj::onTriggerBegin(host::Collider& other) {
  if (!isPlayerBody(other)) return;
  canPick = true;
  // Kept in a member because PickWeapon later passes this same text to removeTaken.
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
  // A false result leaves the carried weapon untouched, so this must come before any change below.
  // The last argument tells whether the carried weapon already has this bow's ID.
  if (!payForEquipment(w, isShopItem, price, canPick, noMoneyTips, points, bowID == WeaponImage::weaponID)) return;
  // The old weapon's object is destroyed while the handle still names it; emptying the handle
  // first would leave that object in the world.
  if (WeaponImage::currentWeaponObj) w.destroy(WeaponImage::currentWeaponObj);
  WeaponImage::currentWeaponObj = {};
  WeaponImage::weaponAttack = {};
  WeaponImage::weaponID = bowID;
  if (host::UiImage* icon = WeaponImage::imgIcon.get()) icon->sprite = sprite;
  WeaponImage::currentWeaponPropName = propName;
  WeaponImage::currentWeaponName = weaponName;
  WeaponImage::currentArrowNum = arrowNum;
  // Comes last because the lines above still read the sprite, names and arrow count from this
  // object.
  removeTaken(*this, &weaponProp);
}
