/*
 * Checks shapes where a plain range is not enough, and passes layer queries to the World's
 * physics.
 */
#include "host/collider.h"

#include <cmath>

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"

namespace host {

void CapsuleCollider::validate(FieldErrors& e) const {
  // A width of 0 or less is left to the field's own rule; the negated comparison also catches NaN.
  if (size.x > 0 && !(size.y >= size.x)) e.fail("size", "height must be at least the width");
}

std::string PolygonCollider::pointsFault(const std::vector<float>& points) {
  if (points.size() % 2 != 0 || points.size() < 6 || points.size() > 16) return "expected 3 to 8 points as x, y pairs";
  return "";
}

bool Collider::isTouchingLayers(std::initializer_list<std::string_view> layers) const {
  PhysicsSystem* p = object().world().physics();
  return p && p->isTouchingLayers(*this, layers);
}

}  // namespace host
