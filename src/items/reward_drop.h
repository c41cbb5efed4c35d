// Creating one reward drawn uniformly from a template list, as the shop, the chests and
// the random drops do.
#pragma once

#include <vector>

#include "host/fields.h"
#include "host/handle.h"
#include "host/math.h"

namespace host {
class FieldErrors;
class SceneObject;
class World;
}  // namespace host

// Creates one template drawn uniformly from the list at the position with no rotation and,
// when upSpeed (units/s) is not 0, sets its body moving straight up at that speed. Null for
// an empty list.
host::SceneObject* dropReward(host::World& world, const std::vector<host::TemplateRef>& list, host::Vec3 at,
                              float upSpeed);

