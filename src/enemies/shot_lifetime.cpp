/*
 * Ages the shot each frame and destroys it on whichever comes first, the time limit or ground
 * contact; without a collider only the time limit counts.
 */
#include "enemies/shot_lifetime.h"

#include <cmath>

#include "host/collider.h"
#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"

void ShotLifetime::onCreate() { shape = object().getHandle<host::Collider>(); }

void ShotLifetime::onFrame() {
  host::SceneObject& self = object();
  if (self.destroyPending()) return;
  age += float(self.world().time().deltaTime);
  const host::Collider* c = shape.get();
  if (age >= lifetime || (c && c->isTouchingLayers({"Foreground", "Platform"}))) self.world().destroy(self.handle());
}
