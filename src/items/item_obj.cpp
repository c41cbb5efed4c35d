/*
 * Offers an item that is taken by key press instead of by touch. The trigger calls keep the
 * picking flag and the tips box in step with the player's body, and PickItem acts only while that
 * flag is set. The count is drawn at start, so the box and the slot get the same number.
 */
#include "items/item_obj.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "items/item_images.h"
#include "items/loot_attraction.h"
#include "player/player_shapes.h"
#include "run/game_controller.h"

void ItemObj::visitFields(host::FieldVisitor& v) {
  v.field("itmeID", itmeID).range(0, ItemImages::kItemCount - 1);
  v.field("itemName", itemName).doc("the name of item id itmeID");
  v.field("itemNameCN", itemNameCN);
  v.field("nameKey", nameKey).doc("a key of the string tables");
  v.field("damage", damage).unit("hit points");
  v.field("minItemNum", minItemNum).atLeast(0);
  v.field("maxItemNum", maxItemNum);
}

void ItemObj::validate(host::FieldErrors& e) const {
  // The name is compared only for an id inside the table, as other ids have no name to match. Id 1
  // with "MineBomb" fails, id 1 with "FireBall" passes.
  if (itmeID >= 0 && itmeID < ItemImages::kItemCount && itemName != ItemImages::nameOf(itmeID))
    e.fail("itemName", "is not the name of item id " + std::to_string(itmeID));
  validateCountRange(e, "minItemNum", minItemNum, "maxItemNum", maxItemNum);
}

bool ItemObj::callOperation(std::string_view name) {
  static const host::Operation<ItemObj> ops[] = {{"PickItem", &ItemObj::PickItem}};
  return host::callNamed(this, ops, name);
}

void ItemObj::onCreate() { controls.bind(*this).onPerformed(&GamePlayActions::UseKey, [this] { PickItem(); }); }

void ItemObj::onStart() {
  sprite = ownSprite(object());
  num = drawLootAmount(minItemNum, maxItemNum);
}

std::string ItemObj::tipsText() const {
  return "**" + shownName(nameKey, itemNameCN) + "**\n" + statLine("tips.damage", damage) + "\n" + statLine("tips.quantity", num);
}

void ItemObj::onTriggerBegin(host::Collider& other) {
  if (!isPlayerBody(other)) return;
  picking = true;
  showTipsOf(*this, true);
}

void ItemObj::onTriggerEnd(host::Collider& other) {
  if (!isPlayerBody(other)) return;
  picking = false;
  showTipsOf(*this, false);
}

void ItemObj::PickItem() {
  if (!GameController::isInputEnabled || !picking) return;
  // The text is composed before the hand-over because giveItem needs it to hide the open box.
  std::string shown = tipsText();
  giveItem(*this, itmeID, itemName, num, &shown);
}
