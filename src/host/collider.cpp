#include "host/collider.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"

namespace host {

void BoxCollider::validate(FieldErrors& e) const {
  if (!(size.x > 0 && size.y > 0)) e.fail("size", "width and height must be above 0");
}

void CircleCollider::validate(FieldErrors& e) const {
  if (!(radius > 0)) e.fail("radius", "must be above 0");
}

void CapsuleCollider::validate(FieldErrors& e) const {
  if (!(size.x > 0 && size.y >= size.x)) e.fail("size", "width must be above 0 and height at least the width");
}

void PolygonCollider::validate(FieldErrors& e) const {
  if (points.size() % 2 != 0 || points.size() < 6 || points.size() > 16)
    e.fail("points", "expected 3 to 8 points as x, y pairs");
}

bool Collider::isTouchingLayers(std::initializer_list<std::string_view> layers) const {
  PhysicsSystem* p = object().world().physics();
  return p && p->isTouchingLayers(*this, layers);
}

}  // namespace host
