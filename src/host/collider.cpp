#include "host/collider.h"

#include <cmath>

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"

namespace host {

void Collider::validateCommon(FieldErrors& e) const {
  if (!(friction >= 0) || !std::isfinite(friction)) e.fail("friction", "must be 0 or more");
}

void BoxCollider::validate(FieldErrors& e) const {
  validateCommon(e);
  if (!(size.x > 0 && size.y > 0)) e.fail("size", "width and height must be above 0");
}

void CircleCollider::validate(FieldErrors& e) const {
  validateCommon(e);
  if (!(radius > 0)) e.fail("radius", "must be above 0");
}

void CapsuleCollider::validate(FieldErrors& e) const {
  validateCommon(e);
  if (!(size.x > 0 && size.y >= size.x)) e.fail("size", "width must be above 0 and height at least the width");
}

void PolygonCollider::validate(FieldErrors& e) const {
  validateCommon(e);
  if (points.size() % 2 != 0 || points.size() < 6 || points.size() > 16)
    e.fail("points", "expected 3 to 8 points as x, y pairs");
}

bool Collider::isTouchingLayers(std::initializer_list<std::string_view> layers) const {
  PhysicsSystem* p = object().world().physics();
  return p && p->isTouchingLayers(*this, layers);
}

}  // namespace host
