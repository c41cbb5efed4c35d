/*
 * Puts a melee weapon into the player's hand in place of the one held. Entering or leaving the
 * trigger sets canPick and shows or hides the tips, and PickWeapon does the exchange, whether
 * called by key or by operation name. The weapon slot lives in static members of WeaponImage, so
 * every pickup reads and writes the same id, object handle, name and kind.
 */
#include "items/sword_obj.h"

#include "combat/weapon_attack.h"
#include "combat/weapon_image.h"
#include "host/content.h"
#include "host/scene_object.h"
#include "host/ui/ui_image.h"
#include "host/world.h"
#include "player/player_shapes.h"

namespace {
// An empty string means no fault; visitFields uses this as the check on propName.
std::string notBowFault(const std::string& kind) {
  return kind == "Bow" ? "a melee weapon cannot be of kind \"Bow\"" : "";
}
}  // namespace

void SwordObj::visitFields(host::FieldVisitor& v) {
  v.field("isShopItem", isShopItem);
  v.field("price", price).unit("coins");
  v.field("noMoneyTips", noMoneyTips).doc("the tip shown without enough coins");
  // Ids from kFirstBowID upwards are kept out, so a melee weapon cannot claim one.
  v.field("weaponID", weaponID).range(0, WeaponImage::kFirstBowID - 1);
  v.field("weaponAttack", weaponAttack).nonEmpty();
  v.field("propName", propName).check<notBowFault>("any kind but \"Bow\"");
  v.field("weaponName", weaponName);
  v.field("nameKey", nameKey).doc("a key of the string tables");
  v.field("weaponDamage", weaponDamage).unit("hit points");
}

void SwordObj::validate(host::FieldErrors& e) const {
  validateShopGood(e, isShopItem, price, noMoneyTips);
}

bool SwordObj::callOperation(std::string_view name) {
  static const host::Operation<SwordObj> ops[] = {{"PickWeapon", &SwordObj::PickWeapon}};
  return host::callNamed(this, ops, name);
}

void SwordObj::onCreate() { controls.bind(*this).onPerformed(&GamePlayActions::UseKey, [this] { PickWeapon(); }); }

// The sprite is kept for the weapon icon, and the points are what PickWeapon later mounts on.
void SwordObj::onStart() {
  sprite = ownSprite(object());
  points = findPlayerPoints(object().world(), "Pos_Weapon");
}

std::string SwordObj::tipsText() const {
  return "**" + shownName(nameKey, weaponName) + "**\n" + statLine("tips.damage", weaponDamage) + priceLine(isShopItem, price);
}

void SwordObj::onTriggerBegin(host::Collider& other) {
  if (!isPlayerBody(other)) return;
  canPick = true;
  weaponProp = tipsText();
  showTipsOf(*this, true);
}

void SwordObj::onTriggerEnd(host::Collider& other) {
  if (!isPlayerBody(other)) return;
  canPick = false;
  showTipsOf(*this, false);
}

void SwordObj::PickWeapon() {
  host::World& w = object().world();
  // Compares with the id still in the slot, so it has to run before that id is replaced. A false
  // result leaves slot and item as they were.
  if (!payForEquipment(w, isShopItem, price, canPick, noMoneyTips, points, weaponID == WeaponImage::weaponID)) return;
  host::SceneObject* weapon = mountOnPlayer(w, weaponAttack, points);
  // The old object must go before currentWeaponObj is overwritten, or its handle would be lost.
  if (WeaponImage::currentWeaponObj) w.destroy(WeaponImage::currentWeaponObj);
  WeaponImage::weaponID = weaponID;
  if (host::UiImage* icon = WeaponImage::imgIcon.get()) icon->sprite = sprite;
  WeaponImage::currentWeaponObj = weapon ? weapon->handle() : host::ObjectHandle();
  WeaponImage::currentWeaponPropName = propName;
  WeaponImage::currentWeaponName = weaponName;
  WeaponImage::weaponAttack = weapon ? weapon->getHandle<WeaponAttack>() : host::Handle<WeaponAttack>();
  removeTaken(*this, &weaponProp);
}
