/*
 * Swaps the player's shield for this one when it is taken. The trigger callbacks keep canPick and
 * the tips box in step with the player's body, while the key press and the named operation both
 * end in PickShield. That method asks payForEquipment first and then updates the static state in
 * ShieldImage, which stands for the one shield worn.
 */
#include "items/shield_obj.h"

#include "combat/shield_block.h"
#include "combat/shield_image.h"
#include "host/content.h"
#include "host/scene_object.h"
#include "host/ui/ui_image.h"
#include "host/world.h"
#include "player/player_shapes.h"
#include "run/global_control.h"

void ShieldObj::visitFields(host::FieldVisitor& v) {
  v.field("isShopItem", isShopItem);
  v.field("price", price).unit("coins");
  v.field("noMoneyTips", noMoneyTips).doc("the tip shown without enough coins");
  v.field("shieldID", shieldID).atLeast(0);
  v.field("shieldBlock", shieldBlock).nonEmpty();
  v.field("shieldName", shieldName);
  v.field("nameKey", nameKey).doc("a key of the string tables");
  v.field("shieldDefense", shieldDefense);
}

void ShieldObj::validate(host::FieldErrors& e) const {
  validateShopGood(e, isShopItem, price, noMoneyTips);
}

bool ShieldObj::callOperation(std::string_view name) {
  static const host::Operation<ShieldObj> ops[] = {{"PickShield", &ShieldObj::PickShield}};
  return host::callNamed(this, ops, name);
}

// The press is not tied to a place, so PickShield passes canPick on to payForEquipment.
void ShieldObj::onCreate() { controls.bind(*this).onPerformed(&GamePlayActions::UseKey, [this] { PickShield(); }); }

void ShieldObj::onStart() {
  sprite = ownSprite(object());
  points = findPlayerPoints(object().world(), "Pos_Shield");
}

std::string ShieldObj::tipsText() const {
  return "**" + shownName(nameKey, shieldName) + "**\n" + statLine("tips.defense", shieldDefense) + priceLine(isShopItem, price);
}

void ShieldObj::onTriggerBegin(host::Collider& other) {
  if (!isPlayerBody(other)) return;
  canPick = true;
  shieldProp = tipsText();
  showTipsOf(*this, true);
}

void ShieldObj::onTriggerEnd(host::Collider& other) {
  if (!isPlayerBody(other)) return;
  canPick = false;
  showTipsOf(*this, false);
}

void ShieldObj::PickShield() {
  host::World& w = object().world();
  // The id comparison tells whether this shield is already worn, so it must precede the assignment
  // to ShieldImage::shieldID. On false nothing has been mounted or replaced.
  if (!payForEquipment(w, isShopItem, price, canPick, noMoneyTips, points, shieldID == ShieldImage::shieldID)) return;
  host::SceneObject* shield = mountOnPlayer(w, shieldBlock, points);
  // currentShieldObj still names the old shield here; it is overwritten only further down.
  if (ShieldImage::currentShieldObj) w.destroy(ShieldImage::currentShieldObj);
  if (GlobalControl* record = GlobalControl::Instance.get()) record->ShieldID = shieldID;
  ShieldImage::shieldID = shieldID;
  if (host::UiImage* icon = ShieldImage::img.get()) icon->sprite = sprite;
  // Without a new object both handles become empty.
  ShieldImage::currentShieldObj = shield ? shield->handle() : host::ObjectHandle();
  ShieldImage::shieldBlcok = shield ? shield->getHandle<ShieldBlock>() : host::Handle<ShieldBlock>();
  removeTaken(*this, &shieldProp);
}
