// The player's three shapes, told apart by kind everywhere: the capsule is his body (exits,
// doors, the level exit, pickups), the box his feet (ground and ladder tests), the circle
// his hit box (every source of damage).
#pragma once

#include "host/collider.h"
#include "host/scene_object.h"

inline bool isPlayerShape(const host::Collider& c, host::ShapeKind kind) {
  return c.object().compareTag("Player") && c.shapeKind() == kind;
}
inline bool isPlayerBody(const host::Collider& c) { return isPlayerShape(c, host::ShapeKind::Capsule); }
inline bool isPlayerHitBox(const host::Collider& c) { return isPlayerShape(c, host::ShapeKind::Circle); }
