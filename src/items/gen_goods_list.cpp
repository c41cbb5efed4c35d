/*
 * Fills the three places at start with independent draws from one list. A place whose object is
 * gone is skipped and the others still get their good.
 */
#include "items/gen_goods_list.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "items/reward_drop.h"

void GenGoodsList::visitFields(host::FieldVisitor& v) {
  v.field("pos1", pos1).nonEmpty();
  v.field("pos2", pos2).nonEmpty();
  v.field("pos3", pos3).nonEmpty();
  v.field("shopItems", shopItems).nonEmpty();
}

void GenGoodsList::onStart() {
  for (const host::ObjectRef* at : {&pos1, &pos2, &pos3})
    if (host::SceneObject* place = at->get()) dropReward(object().world(), shopItems, place->position(), 0);
}
