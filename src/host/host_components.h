#pragma once

#include "host/content.h"

namespace host {
// Registers the components the host itself provides (tile maps, colliders).
void registerHostComponents(ComponentRegistry& r);
}  // namespace host
