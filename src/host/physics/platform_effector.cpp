/*
 * Refuses a platform effector whose rotational offset is infinite or not a number.
 */
#include "host/physics/platform_effector.h"

#include <cmath>

#include "host/content.h"

namespace host {

void PlatformEffector::validate(FieldErrors& e) const {
  if (!std::isfinite(rotationalOffset)) e.fail("rotationalOffset", "must be a finite number of degrees");
}

}  // namespace host
