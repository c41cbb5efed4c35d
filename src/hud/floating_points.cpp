/*
 * Moves and fades a number by game time, while its removal is queued with the World at start and
 * does not depend on the fade.
 */
#include "hud/floating_points.h"

#include <algorithm>

#include "host/content.h"
#include "host/render/text_mesh.h"
#include "host/scene_object.h"
#include "host/world.h"

namespace {
host::TextMesh* textOf(const host::SceneObject& o) {
  // Calling front() on an empty list is undefined, so this test comes first.
  if (o.children().empty()) return nullptr;
  host::SceneObject* first = o.children().front().get();
  return first ? first->getComponent<host::TextMesh>() : nullptr;
}
}  // namespace

void FloatingPoints::visitFields(host::FieldVisitor& v) {
  v.field("timeToDestroy", timeToDestroy).above(0).unit("seconds");
  v.field("riseSpeed", riseSpeed).atLeast(0).unit("units/s");
}

void FloatingPoints::onStart() {
  if (host::TextMesh* t = textOf(object())) startAlpha_ = t->colorValue().a;
  object().world().destroy(objectHandle(), timeToDestroy);
}

void FloatingPoints::onFrame() {
  const double dt = object().world().time().deltaTime;
  age_ += dt;
  host::Vec3 p = object().localPosition();
  p.y += float(riseSpeed * dt);
  object().setLocalPosition(p);
  if (host::TextMesh* t = textOf(object())) {
    host::Color c = t->colorValue();
    // With a life of 0.8 s, age 0.2 leaves 75% of the starting alpha. The clamp keeps alpha at
    // zero if a frame runs past the end.
    c.a = startAlpha_ * float(std::clamp(1.0 - age_ / timeToDestroy, 0.0, 1.0));
    t->setColor(c);
  }
}
