// A 2D physics body. The physics system reads velocity and gravity scale before each step
// and writes the velocity back after it, so game code simply reads and assigns them.
// Colliders on the same object or on its descendants belong to the body; colliders with no
// body above them are static.
#pragma once

#include <string>

#include "host/component.h"
#include "host/math.h"

namespace host {

enum class BodyKind { Dynamic, Kinematic, Static };

class Rigidbody : public Component {
 public:
  GK_COMPONENT(Rigidbody)

  std::string bodyType = "dynamic";  // tuning: "dynamic", "kinematic" or "static"
  float gravityScale = 1;            // tuning: multiple of the world's gravity
  float mass = 1;                    // tuning: kg
  bool freezeRotation = true;        // tuning: keep the body upright
  Vec2 velocity;                     // world units per second

  BodyKind kind() const;
  // Adds an impulse (kg * units / s) at the next physics step.
  void addImpulse(Vec2 impulse) { pendingImpulse = pendingImpulse + impulse; }

  void visitFields(FieldVisitor& v) override {
    v.field("bodyType", bodyType).oneOf(kBodyTypes);
    v.field("gravityScale", gravityScale);
    v.field("mass", mass).above(0);
    v.field("freezeRotation", freezeRotation);
    v.field("velocity", velocity);
  }
  static constexpr const char* kBodyTypes[] = {"dynamic", "kinematic", "static"};

  Vec2 pendingImpulse;  // consumed by the physics system
};

}  // namespace host
