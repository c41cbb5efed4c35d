#include "host/ui/canvas.h"

#include <algorithm>

#include "host/content.h"
#include "host/render/camera.h"
#include "host/render/view_frame.h"
#include "host/scene_object.h"
#include "host/ui/ui_focus.h"
#include "host/world.h"

namespace host {

void Canvas::visitFields(FieldVisitor& v) {
  v.field("referenceWidth", referenceWidth);
  v.field("referenceHeight", referenceHeight);
  v.field("sortOrder", sortOrder);
}

void Canvas::validate(FieldErrors& e) const {
  if (!(referenceWidth >= 1 && referenceWidth <= 100000)) e.fail("referenceWidth", "must be from 1 to 100000");
  if (!(referenceHeight >= 1 && referenceHeight <= 100000)) e.fail("referenceHeight", "must be from 1 to 100000");
}

void Canvas::onFrame() { UiFocus::current().step(object().world()); }

float Canvas::scaleFor(int windowW, int windowH) const {
  const float w = float(std::max(1, windowW)), h = float(std::max(1, windowH));
  return std::min(w / std::max(1.0f, referenceWidth), h / std::max(1.0f, referenceHeight));
}

Vec2 Canvas::sizeFor(int windowW, int windowH) const {
  const float s = scaleFor(windowW, windowH);
  return {float(std::max(1, windowW)) / s, float(std::max(1, windowH)) / s};
}

Vec2 worldToCanvasPoint(const Camera& camera, const Canvas& canvas, Vec3 world, int windowW, int windowH) {
  const Vec3 vp = camera.worldToViewportPoint(world);
  const ViewFrame f = ViewFrame::fit(windowW, windowH, windowW, windowH);
  // Window pixels from the lower-left corner: the view's bottom edge is its top plus its height.
  const float viewBottom = float(windowH - f.top - f.height);
  const float x = float(f.left) + vp.x * float(f.width);
  const float y = viewBottom + vp.y * float(f.height);
  const float s = canvas.scaleFor(windowW, windowH);
  return {(x - float(windowW) * 0.5f) / s, (y - float(windowH) * 0.5f) / s};
}

}  // namespace host
