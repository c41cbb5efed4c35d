/*
 * Draws one list entry, instantiates it and, if it has a Rigidbody, launches it.
 */
#include "items/reward_drop.h"

#include "host/content.h"
#include "host/random.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/world.h"

host::SceneObject* dropReward(host::World& world, const std::vector<host::TemplateRef>& list, host::Vec3 at,
                              float upSpeed) {
  if (list.empty()) return nullptr;
  const host::TemplateRef& t = list[size_t(host::Random::Range(0, int(list.size())))];
  // A drawn entry that holds no template also gives null.
  if (!t) return nullptr;
  host::SceneObject* o = world.instantiate(*t.def, at);
  // Speed 0 leaves the velocity as instantiated.
  if (o && upSpeed != 0)
    if (host::Rigidbody* body = o->getComponent<host::Rigidbody>()) body->velocity = {0, upSpeed};
  return o;
}

