/*
 * Spawns a damage number and fills in its text; a missing template, instance, child or TextMesh
 * simply ends the work, so callers need no checks first.
 */
#include "enemies/damage_number.h"

#include <string>

#include "host/render/text_mesh.h"
#include "host/scene_object.h"
#include "host/world.h"

void showDamageNumber(const host::TemplateRef& number, const host::SceneObject& at, int damage) {
  if (!number) return;
  host::SceneObject* inst = at.world().instantiate(*number.def, at.position());
  if (!inst || inst->children().empty()) return;
  if (host::SceneObject* first = inst->children().front().get())
    if (auto* text = first->getComponent<host::TextMesh>()) text->text = std::to_string(damage);
}
