/*
 * Runs the collapse as three chained routines, each waiting its own delay, doing its step and then
 * starting the next. The delays therefore add up: 1, 0.5 and 2 s remove the platform about 3.5 s
 * after the landing.
 */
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
}  // namespace

void TrapPlatform::visitFields(host::FieldVisitor& v) {
  v.field("boxCollider", boxCollider).nonEmpty().doc("the object holding the solid box collider");
  v.field("anim", anim);
  v.field("betweenCollapse", betweenCollapse).atLeast(0).unit("seconds");
  v.field("betweenDisableBox", betweenDisableBox).atLeast(0).unit("seconds");
  v.field("betweenDestroy", betweenDestroy).atLeast(0).unit("seconds");
}

void TrapPlatform::onTriggerBegin(host::Collider& other) {
  if (isPlayerShape(other, host::ShapeKind::Box)) startRoutine(Collapse());
}

host::Routine TrapPlatform::Collapse() {
  co_await host::Seconds(betweenCollapse);
  // A missing animator skips the animation alone; the sound and the rest of the chain still
  // follow.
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
