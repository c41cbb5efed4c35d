#include "host/render/camera.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"

namespace host {

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Vec3 c = object().position();
  // A point 6 units right of the camera gives 6 / 24 + 0.5 = 0.75.
  return {(world.x - c.x) / kViewWidth + 0.5f, (world.y - c.y) / kViewHeight + 0.5f, world.z - c.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
  Vec3 c = object().position();
  return {c.x + (viewport.x - 0.5f) * kViewWidth, c.y + (viewport.y - 0.5f) * kViewHeight, c.z + viewport.z};
}

Camera* Camera::main(const World& world) {
  for (SceneObject* o : world.allObjects()) {
    if (!o->activeInHierarchy()) continue;
    if (Camera* c = o->getComponent<Camera>(); c && c->enabled()) return c;
  }
  return nullptr;
}

Vec2 viewCentre(const World& world) {
  if (Camera* c = Camera::main(world)) return c->object().position().xy();
  if (SceneObject* o = world.findByName("Main Camera")) return o->position().xy();
  if (SceneObject* o = world.findWithTag("CameraFollow")) return o->position().xy();
  return {};
}

}  // namespace host
