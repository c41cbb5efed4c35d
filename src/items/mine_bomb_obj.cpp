/*
 * Draws the bundle's size once at start and, on the first contact with the player's body, hands it
 * to the item slot as item id 2.
 */
#include "items/mine_bomb_obj.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "items/loot_attraction.h"
#include "items/pickup_common.h"

void MineBombObj::visitFields(host::FieldVisitor& v) {
  v.field("minNumber", minNumber);
  v.field("maxNumber", maxNumber);
}

void MineBombObj::validate(host::FieldErrors& e) const { validateCountRange(e, "minNumber", minNumber, "maxNumber", maxNumber); }

void MineBombObj::onStart() {
  sprite = ownSprite(object());
  num = drawLootAmount(minNumber, maxNumber);
}

void MineBombObj::onTriggerBegin(host::Collider& other) {
  // The null last argument means that no tips box has to be hidden.
  if (isLootPickup(*this, other)) giveItem(*this, 2, "MineBomb", num, sprite, nullptr);
}
