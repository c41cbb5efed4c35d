// The shape of a collider in the frame of the body that carries it: boxes, capsules and
// polygons become convex polygons and circles, with the collider object's offset, rotation,
// scale and mirroring (a half turn about y) already applied. Comparing two geometries tells
// whether a body's fixtures must be rebuilt.
#pragma once

#include <array>
#include <vector>

#include "host/collider.h"
#include "host/math.h"
#include "host/scene_object.h"

namespace host {

// A 2D affine map: p -> (a b; c d) p + t.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;
  Vec2 t;
  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + t.x, c * p.x + d * p.y + t.y}; }
  // Largest stretch of a unit length, for radii.
  float stretch() const;
  friend bool operator==(const Affine2&, const Affine2&) = default;
};

// Maps the collider object's local plane into the frame of a body at `bodyPosition`
// turned by `bodyAngle` radians.
Affine2 toBodyFrame(const WorldTransform& object, Vec2 bodyPosition, float bodyAngle);

struct ShapePart {
  static constexpr int kMaxPoints = 8;
  bool circle = false;
  int count = 0;  // polygon points, sorted so that mirrored copies compare equal
  std::array<Vec2, kMaxPoints> points{};
  Vec2 center;  // circle
  float radius = 0;
};

struct ColliderGeometry {
  std::vector<ShapePart> parts;
  bool degenerate = false;  // some part too thin or too small to simulate; it is left out
};

// The fields a collider's geometry is made from, to tell cheaply that it has not changed.
struct ShapeParams {
  ShapeKind kind = ShapeKind::Box;
  Vec2 offset, size;
  float radius = 0;
  std::vector<float> points;

  static ShapeParams of(const Collider& c);
  // Asked of every collider every step: kept inline.
  bool matches(const Collider& c) const {
    if (c.shapeKind() != kind || !(c.offset == offset)) return false;
    switch (kind) {
      case ShapeKind::Box: return static_cast<const BoxCollider&>(c).size == size;
      case ShapeKind::Circle: return static_cast<const CircleCollider&>(c).radius == radius;
      case ShapeKind::Capsule: return static_cast<const CapsuleCollider&>(c).size == size;
      case ShapeKind::Polygon: return static_cast<const PolygonCollider&>(c).points == points;
    }
    return false;
  }
};

ColliderGeometry colliderGeometry(const Collider& collider, const Affine2& toBody);
bool sameGeometry(const ColliderGeometry& x, const ColliderGeometry& y);

}  // namespace host
