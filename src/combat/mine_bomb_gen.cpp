/*
 * Creates one mine from the template at this object's position and rotation each time "GenBomb" is
 * called by name.
 */
#include "combat/mine_bomb_gen.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"

void MineBombGen::visitFields(host::FieldVisitor& v) {
  v.field("bombTemplate", bombTemplate).nonEmpty().doc("the mine");
}

bool MineBombGen::callOperation(std::string_view name) {
  static const host::Operation<MineBombGen> ops[] = {{"GenBomb", &MineBombGen::GenBomb}};
  return host::callNamed(this, ops, name);
}

void MineBombGen::GenBomb() {
  // An unset template turns the call into a no-op.
  if (bombTemplate) object().world().instantiate(*bombTemplate.def, object().position(), object().eulerAngles());
}
