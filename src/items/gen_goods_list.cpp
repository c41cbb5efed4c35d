#include "items/gen_goods_list.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "items/reward_drop.h"

void GenGoodsList::visitFields(host::FieldVisitor& v) {
  v.field("pos1", pos1);
  v.field("pos2", pos2);
  v.field("pos3", pos3);
  v.field("shopItems", shopItems);
}

void GenGoodsList::validate(host::FieldErrors& e) const {
  validateRewards(e, "shopItems", shopItems);
  if (pos1.path.empty() || pos2.path.empty() || pos3.path.empty())
    e.fail("pos1", "the shop needs all three places pos1, pos2 and pos3");
}

void GenGoodsList::onStart() {
  for (const host::ObjectRef* at : {&pos1, &pos2, &pos3})
    if (host::SceneObject* place = at->get()) dropReward(object().world(), shopItems, place->position(), 0);
}
