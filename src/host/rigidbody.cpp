/*
 * Turns the bodyType text into a BodyKind; unknown names count as Dynamic.
 */
#include "host/rigidbody.h"

#include "host/content.h"

namespace host {

BodyKind Rigidbody::kind() const {
  if (bodyType == "kinematic") return BodyKind::Kinematic;
  if (bodyType == "static") return BodyKind::Static;
  return BodyKind::Dynamic;
}

}  // namespace host
