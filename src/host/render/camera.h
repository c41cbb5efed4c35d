// The camera: draws the world view of 24 x 13.5 units (384 x 216 pixels, 16 pixels a unit)
// centred on its object's world x and y. The game's camera sits on "Main Camera", the
// child of the camera-follow object.
#pragma once

#include <vector>

#include "host/component.h"
#include "host/math.h"
#include "host/render/color.h"

namespace host {

class World;

class Camera : public Component {
 public:
  GK_COMPONENT(Camera)

  static constexpr int kPixelsPerUnit = 16;
  static constexpr int kViewWidthPx = 384, kViewHeightPx = 216;
  static constexpr float kViewWidth = float(kViewWidthPx) / kPixelsPerUnit;    // world units
  static constexpr float kViewHeight = float(kViewHeightPx) / kPixelsPerUnit;  // world units

  std::vector<float> backgroundColor{0.06f, 0.05f, 0.09f, 1};  // tuning: r, g, b, a, each 0..1

  void visitFields(FieldVisitor& v) override {
    v.field("backgroundColor", backgroundColor).check<colorFault>(kColorForm);
  }

  // Viewport coordinates: (0, 0) the view's lower-left, (1, 1) its upper-right; z is the
  // distance in front of the camera.
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;

  // The first active camera of the World, or null.
  static Camera* main(const World& world);
};

// The world point the view is centred on: the main camera's object; without a camera the
// object named "Main Camera", then the object tagged "CameraFollow", then the origin.
Vec2 viewCentre(const World& world);

}  // namespace host
