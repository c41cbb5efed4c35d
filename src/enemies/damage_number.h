// The floating damage number every hit on an enemy or a boss shows.
#pragma once

#include "host/fields.h"

namespace host {
class SceneObject;
}

// Creates the number template at the object's position and writes the damage, as a plain
// decimal integer, into the text on the instance's first child.
void showDamageNumber(const host::TemplateRef& number, const host::SceneObject& at, int damage);
