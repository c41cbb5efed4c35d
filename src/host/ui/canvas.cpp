/*
 * Works out how many window pixels a reference pixel covers and converts sizes and world points
 * with it. The drawer and worldToCanvasPoint() both use scaleFor(), so a box placed from a world
 * point lines up with the drawn UI.
 */
#include "host/ui/canvas.h"

#include <algorithm>

#include "host/content.h"
#include "host/render/camera.h"
#include "host/ui/ui_rect.h"
#include "host/scene_object.h"
#include "host/ui/ui_focus.h"
#include "host/world.h"

namespace host {

void Canvas::visitFields(FieldVisitor& v) {
  v.field("referenceWidth", referenceWidth).range(1, 100000).unit("reference pixels");
  v.field("referenceHeight", referenceHeight).range(1, 100000).unit("reference pixels");
  v.field("sortOrder", sortOrder);
}

void Canvas::onFrame() { UiFocus::current().step(object().world()); }

float Canvas::scaleFor(float w, float h) const {
  w = std::max(1.0f, w);
  h = std::max(1.0f, h);
  // A 1920 x 720 rectangle with a 1280 x 720 reference gives min(1.5, 1) = 1, and sizeFor() then
  // returns 1920 x 720.
  return std::min(w / std::max(1.0f, referenceWidth), h / std::max(1.0f, referenceHeight));
}

Vec2 Canvas::sizeFor(float w, float h) const {
  const float s = scaleFor(w, h);
  return {std::max(1.0f, w) / s, std::max(1.0f, h) / s};
}

Vec2 worldToCanvasPoint(const Camera& camera, const Canvas& canvas, Vec3 world, int windowW, int windowH) {
  const Vec3 vp = camera.worldToViewportPoint(world);
  // The canvas lies on the picture, the view as it is shown: its centre is the picture's.
  const UiBox p = pictureBox(windowW, windowH);
  const float s = canvas.scaleFor(p.w, p.h);
  // Viewport x 0.75 on a picture 1920 wide at scale 1.5 gives 0.25 * 1920 / 1.5 = 320.
  return {(vp.x - 0.5f) * p.w / s, (vp.y - 0.5f) * p.h / s};
}

}  // namespace host
