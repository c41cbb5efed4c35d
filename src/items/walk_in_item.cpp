/*
 * Gives its item and count when isLootPickup accepts the collider that entered.
 */
#include "items/walk_in_item.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "items/loot_attraction.h"
#include "items/pickup_common.h"

void WalkInItem::visitFields(host::FieldVisitor& v) {
  v.field("minNumber", minNumber).atLeast(0);
  v.field("maxNumber", maxNumber);
}

void WalkInItem::validate(host::FieldErrors& e) const {
  validateCountRange(e, "minNumber", minNumber, "maxNumber", maxNumber);
}

void WalkInItem::onStart() {
  // Drawn once, so count() stays the same until pickup; 2 and 5 give 2, 3 or 4.
  num = drawLootAmount(minNumber, maxNumber);
}

void WalkInItem::onTriggerBegin(host::Collider& other) {
  if (isLootPickup(*this, other)) giveItem(*this, itemId_, itemName_, num, nullptr);
}
