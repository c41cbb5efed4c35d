// The physics settings read from content ("config/physics.json"): gravity, the named layers
// and which pairs of layers ignore each other.
//
//   {
//     "gravity": [0, -9.81],
//     "velocityIterations": 8,
//     "positionIterations": 3,
//     "layers": ["Default", "Foreground", "Platform", "OneWayPlatform", ...],
//     "ignore": [["OneWayPlatform", "OneWayPlatform"]]
//   }
//
// Every key is optional; a missing one keeps its default. Two layers that ignore each other
// neither collide nor touch: no solid contact, no trigger contact and no isTouchingLayers
// hit between them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/math.h"

namespace host {

class Json;
class ContentErrors;

struct PhysicsConfig {
  static constexpr int kMaxLayers = 16;  // one bit a layer in the collision filter

  Vec2 gravity{0, -9.81f};     // world units / s^2
  int velocityIterations = 8;  // solver passes a step
  int positionIterations = 3;  // solver passes a step
  std::vector<std::string> layers = {"Default", "Foreground", "Platform", "OneWayPlatform", "Ladder",
                                     "Player",  "Enemy",      "Trap",     "Item",           "Bullet"};
  // Bit j of masks[i] is set when layers i and j collide; sized like `layers`.
  std::vector<uint16_t> masks;

  PhysicsConfig();
  // Index of a layer name, or -1.
  int layerIndex(std::string_view name) const;
  bool collides(int a, int b) const { return (masks[size_t(a)] >> b) & 1u; }
  void setIgnored(int a, int b);
};

// Reads a physics config; faults go to errors as "file:line: field: message" and leave
// `out` untouched. Returns whether the file was sound.
bool loadPhysicsConfig(const Json& json, const std::string& file, PhysicsConfig& out, ContentErrors& errors);

}  // namespace host
