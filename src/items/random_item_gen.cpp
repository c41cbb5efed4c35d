/*
 * Offers GenRandomItem as a named operation that hands the list, the holder's position and the
 * speed to dropReward; LevelGenerator may replace the list on objects tagged "WoodenBarrel"
 * beforehand.
 */
#include "items/random_item_gen.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "items/reward_drop.h"

void RandomItemGen::visitFields(host::FieldVisitor& v) {
  v.field("RandomItems", RandomItems).nonEmpty();
  v.field("upSpeed", upSpeed).unit("units/s");
}

bool RandomItemGen::callOperation(std::string_view name) {
  static const host::Operation<RandomItemGen> ops[] = {{"GenRandomItem", &RandomItemGen::GenRandomItem}};
  return host::callNamed(this, ops, name);
}

void RandomItemGen::GenRandomItem() { dropReward(object().world(), RandomItems, object().position(), upSpeed); }
