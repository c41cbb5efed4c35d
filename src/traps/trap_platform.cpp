#include "traps/trap_platform.h"

#include <cmath>

#include "host/content.h"
#include "host/collider.h"
#include "host/render/animator.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "player/player_shapes.h"
#include "sound/sounds.h"

namespace {
bool finiteSeconds(float s) { return s >= 0 && std::isfinite(s); }
}  // namespace

void TrapPlatform::visitFields(host::FieldVisitor& v) {
  v.field("boxCollider", boxCollider);
  v.field("anim", anim);
  v.field("betweenCollapse", betweenCollapse);
  v.field("betweenDisableBox", betweenDisableBox);
  v.field("betweenDestroy", betweenDestroy);
}

void TrapPlatform::validate(host::FieldErrors& e) const {
  if (boxCollider.path.empty()) e.fail("boxCollider", "needs the object holding the solid box collider");
  if (!finiteSeconds(betweenCollapse)) e.fail("betweenCollapse", "must be a finite number of seconds, 0 or more");
  if (!finiteSeconds(betweenDisableBox)) e.fail("betweenDisableBox", "must be a finite number of seconds, 0 or more");
  if (!finiteSeconds(betweenDestroy)) e.fail("betweenDestroy", "must be a finite number of seconds, 0 or more");
}

void TrapPlatform::onTriggerBegin(host::Collider& other) {
  if (isPlayerShape(other, host::ShapeKind::Box)) startRoutine(Collapse());
}

host::Routine TrapPlatform::Collapse() {
  co_await host::Seconds(betweenCollapse);
  if (host::SceneObject* o = anim.get())
    if (auto* a = o->getComponent<host::Animator>()) a->setTrigger("Collapse");
  sound::playAt(sound::kPlatformCollapse, object());
  startRoutine(DisableBoxCollider());
}

host::Routine TrapPlatform::DisableBoxCollider() {
  co_await host::Seconds(betweenDisableBox);
  if (host::SceneObject* o = boxCollider.get())
    for (const auto& c : o->components())
      if (auto* box = dynamic_cast<host::BoxCollider*>(c.get()); box && !box->isTrigger) box->setEnabled(false);
  startRoutine(DestroyTrapPlatform());
}

host::Routine TrapPlatform::DestroyTrapPlatform() {
  co_await host::Seconds(betweenDestroy);
  object().world().destroy(objectHandle());
}
