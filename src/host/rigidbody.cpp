#include "host/rigidbody.h"

#include "host/content.h"

namespace host {

BodyKind Rigidbody::kind() const {
  if (bodyType == "kinematic") return BodyKind::Kinematic;
  if (bodyType == "static") return BodyKind::Static;
  return BodyKind::Dynamic;
}

void Rigidbody::validate(FieldErrors& e) const {
  if (bodyType != "dynamic" && bodyType != "kinematic" && bodyType != "static")
    e.fail("bodyType", "expected \"dynamic\", \"kinematic\" or \"static\", got \"" + bodyType + "\"");
  if (!(mass > 0)) e.fail("mass", "must be above 0");
}

}  // namespace host
