#include "host/collider.h"

#include "host/content.h"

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

}  // namespace host
