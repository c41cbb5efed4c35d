/*
 * Turns a collider into the convex polygons and circles the solver simulates, placed in the frame
 * of its body. toBodyFrame builds the map from the object's plane to the body, and
 * colliderGeometry sends the shape's corners or centers through it, welding near duplicates and
 * refusing parts that are too small. The physics step keeps the result beside the map and
 * ShapeParams it came from, works it out again when either differs, and uses sameGeometry to spare
 * the fixtures when the outcome is unchanged.
 */
#include "host/physics/collider_geometry.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
constexpr float kMinLength = 0.005f;  // world units: shorter edges are welded by the solver
constexpr float kMinArea = 1e-4f;     // world units^2
constexpr float kTolerance = 1e-4f;   // world units: closer geometry counts as unchanged

bool closeTo(Vec2 p, Vec2 q) { return std::fabs(p.x - q.x) <= kTolerance && std::fabs(p.y - q.y) <= kTolerance; }

// Twice the signed area of triangle o, p, q; the sign gives its winding, so callers after a size
// take the absolute value.
float cross(Vec2 o, Vec2 p, Vec2 q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); }

// Adds a convex polygon from transformed points; false if it is too small to simulate.
bool addPolygon(ColliderGeometry& g, const Vec2* pts, int n, const Affine2& m) {
  ShapePart part;
  for (int i = 0; i < n && part.count < ShapePart::kMaxPoints; ++i) {
    Vec2 p = m.apply(pts[i]);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    bool dup = false;
    for (int j = 0; j < part.count && !dup; ++j)
      dup = std::fabs(p.x - part.points[size_t(j)].x) < kMinLength &&
            std::fabs(p.y - part.points[size_t(j)].y) < kMinLength;
    if (!dup) part.points[size_t(part.count++)] = p;
  }
  if (part.count < 3) return false;
  // The largest triangle among the points stands for the size, which needs no winding order. A
  // 0.01 by 0.01 box keeps its four corners but gives area2 = 1e-4, half of which is below
  // kMinArea, so it is refused.
  float area2 = 0;
  for (int i = 0; i < part.count; ++i)
    for (int j = i + 1; j < part.count; ++j)
      for (int k = j + 1; k < part.count; ++k)
        area2 =
            std::max(area2, std::fabs(cross(part.points[size_t(i)], part.points[size_t(j)], part.points[size_t(k)])));
  if (area2 * 0.5f < kMinArea) return false;
  // Sorting loses the order around the outline, which is harmless: b2PolygonShape::Set builds the
  // convex hull itself.
  std::sort(part.points.begin(), part.points.begin() + part.count,
            [](Vec2 p, Vec2 q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
  g.parts.push_back(part);
  return true;
}

bool addCircle(ColliderGeometry& g, Vec2 center, float radius, const Affine2& m) {
  ShapePart part;
  part.circle = true;
  part.center = m.apply(center);
  // A circle stays a circle under uneven scale: with scale (2, 1) the radius doubles.
  part.radius = radius * m.stretch();
  // The negated comparison also refuses a NaN radius.
  if (!(part.radius >= kMinLength) || !std::isfinite(part.radius) || !std::isfinite(part.center.x) ||
      !std::isfinite(part.center.y))
    return false;
  g.parts.push_back(part);
  return true;
}

bool addBox(ColliderGeometry& g, Vec2 center, Vec2 half, const Affine2& m) {
  Vec2 corners[4] = {{center.x - half.x, center.y - half.y},
                     {center.x + half.x, center.y - half.y},
                     {center.x + half.x, center.y + half.y},
                     {center.x - half.x, center.y + half.y}};
  return addPolygon(g, corners, 4, m);
}
}  // namespace

// Fills just the field its kind uses and leaves the others at their defaults; matches() compares
// the same field, so a new kind needs a case in both.
ShapeParams ShapeParams::of(const Collider& c) {
  ShapeParams p;
  p.kind = c.shapeKind();
  p.offset = c.offset;
  switch (p.kind) {
    case ShapeKind::Box: p.size = static_cast<const BoxCollider&>(c).size; break;
    case ShapeKind::Circle: p.radius = static_cast<const CircleCollider&>(c).radius; break;
    case ShapeKind::Capsule: p.size = static_cast<const CapsuleCollider&>(c).size; break;
    case ShapeKind::Polygon: p.points = static_cast<const PolygonCollider&>(c).points; break;
  }
  return p;
}

// The columns (a, c) and (b, d) are the images of the unit x and y vectors; the longer one is
// returned.
float Affine2::stretch() const { return std::max(std::hypot(a, c), std::hypot(b, d)); }

Affine2 toBodyFrame(const WorldTransform& object, Vec2 bodyPosition, float bodyAngle) {
  // Local (x, y, 0) -> world xy -> body frame: R(-angle) * (world - bodyPosition).
  const auto& m = object.basis.m;
  float cs = std::cos(bodyAngle), sn = std::sin(bodyAngle);
  Affine2 w{m[0][0], m[0][1], m[1][0], m[1][1], {object.origin.x - bodyPosition.x, object.origin.y - bodyPosition.y}};
  Affine2 r;
  r.a = cs * w.a + sn * w.c;
  r.b = cs * w.b + sn * w.d;
  r.c = -sn * w.a + cs * w.c;
  r.d = -sn * w.b + cs * w.d;
  r.t = {cs * w.t.x + sn * w.t.y, -sn * w.t.x + cs * w.t.y};
  return r;
}

ColliderGeometry colliderGeometry(const Collider& collider, const Affine2& m) {
  ColliderGeometry g;
  Vec2 o = collider.offset;
  bool ok = true;
  switch (collider.shapeKind()) {
    case ShapeKind::Box: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      ok = addBox(g, o, box.size * 0.5f, m);
      break;
    }
    case ShapeKind::Circle: ok = addCircle(g, o, static_cast<const CircleCollider&>(collider).radius, m); break;
    case ShapeKind::Capsule: {
      // An upright capsule: a box between two end circles.
      const auto& cap = static_cast<const CapsuleCollider&>(collider);
      float r = cap.size.x * 0.5f;
      // Size (1, 2) gives r = 0.5 and half = 0.5: circles at y offsets -0.5 and 0.5 around a 1 by
      // 1 box, 2 high in all. A capsule no taller than it is wide gets half = 0 and becomes one
      // circle.
      float half = std::max(0.0f, cap.size.y * 0.5f - r);
      ok = addCircle(g, {o.x, o.y - half}, r, m);
      if (half * m.stretch() >= kMinLength) {
        // The call stands before "&& ok" so that this part is still added when an earlier one was
        // refused.
        ok = addCircle(g, {o.x, o.y + half}, r, m) && ok;
        ok = addBox(g, o, {r, half}, m) && ok;
      }
      break;
    }
    case ShapeKind::Polygon: {
      const auto& poly = static_cast<const PolygonCollider&>(collider);
      Vec2 pts[ShapePart::kMaxPoints];
      int n = 0;
      // Points are stored flat as x, y, x, y; an odd value at the end has no partner and is
      // skipped.
      for (size_t i = 0; i + 1 < poly.points.size() && n < ShapePart::kMaxPoints; i += 2)
        pts[n++] = {o.x + poly.points[i], o.y + poly.points[i + 1]};
      ok = addPolygon(g, pts, n, m);
      break;
    }
  }
  g.degenerate = !ok;
  return g;
}

// Parts are compared by position, which works because colliderGeometry adds them in a fixed order
// for each kind.
bool sameGeometry(const ColliderGeometry& x, const ColliderGeometry& y) {
  if (x.parts.size() != y.parts.size()) return false;
  for (size_t i = 0; i < x.parts.size(); ++i) {
    const ShapePart& p = x.parts[i];
    const ShapePart& q = y.parts[i];
    if (p.circle != q.circle || p.count != q.count) return false;
    if (p.circle && (!closeTo(p.center, q.center) || std::fabs(p.radius - q.radius) > kTolerance)) return false;
    for (int k = 0; k < p.count; ++k)
      if (!closeTo(p.points[size_t(k)], q.points[size_t(k)])) return false;
  }
  return true;
}

}  // namespace host
