// Colliders: the shapes of an object for collision and trigger contacts. The game tells
// the player's shapes apart by kind (capsule body, box feet, circle hit box).
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "host/component.h"
#include "host/math.h"

namespace host {

enum class ShapeKind { Box, Circle, Capsule, Polygon };

class Collider : public Component {
 public:
  Vec2 offset;           // centre relative to the object, world units
  bool isTrigger = false;
  float friction = 0;    // coefficient; a contact takes the larger of its two colliders'

  virtual ShapeKind shapeKind() const = 0;
  // Overlaps an enabled collider on one of the named layers ("Foreground", "Ladder", ...).
  // False when the World has no physics.
  bool isTouchingLayers(std::initializer_list<std::string_view> layers) const;
  void visitCommon(FieldVisitor& v) {
    v.field("offset", offset).unit("world units");
    v.field("isTrigger", isTrigger);
    v.field("friction", friction).atLeast(0);
  }
};

class BoxCollider : public Collider {
 public:
  GK_COMPONENT(BoxCollider)
  Vec2 size{1, 1};  // world units

  ShapeKind shapeKind() const override { return ShapeKind::Box; }
  void visitFields(FieldVisitor& v) override {
    visitCommon(v);
    v.field("size", size).above(0).unit("world units");
  }
};

class CircleCollider : public Collider {
 public:
  GK_COMPONENT(CircleCollider)
  float radius = 0.5f;  // world units

  ShapeKind shapeKind() const override { return ShapeKind::Circle; }
  void visitFields(FieldVisitor& v) override {
    visitCommon(v);
    v.field("radius", radius).above(0).unit("world units");
  }
};

class CapsuleCollider : public Collider {
 public:
  GK_COMPONENT(CapsuleCollider)
  Vec2 size{0.8f, 1.6f};  // world units; upright capsule

  ShapeKind shapeKind() const override { return ShapeKind::Capsule; }
  void visitFields(FieldVisitor& v) override {
    visitCommon(v);
    v.field("size", size).above(0).unit("world units");
  }
  void validate(FieldErrors& e) const override;
};

class PolygonCollider : public Collider {
 public:
  GK_COMPONENT(PolygonCollider)
  std::vector<float> points;  // x0, y0, x1, y1, ... relative to offset, world units; convex, 3 to 8 points

  ShapeKind shapeKind() const override { return ShapeKind::Polygon; }
  void visitFields(FieldVisitor& v) override {
    visitCommon(v);
    v.field("points", points).required().check<pointsFault>("3 to 8 points as x, y pairs").unit("world units");
  }
  static std::string pointsFault(const std::vector<float>& points);
};

}  // namespace host
