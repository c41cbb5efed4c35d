/*
 * Turns anchors, pivots and sizes into window rectangles. placeUi climbs from an object to the
 * nearest enabled canvas and starts there with the whole picture rectangle; on the way back down,
 * each UiRect's layout turns its parent's box into its own. No result is kept, so each call walks
 * the chain again and sees the current fields and scales.
 */
#include "host/ui/ui_rect.h"

#include "host/content.h"
#include "host/display.h"
#include "host/render/view_frame.h"
#include "host/scene_object.h"
#include "host/ui/canvas.h"

namespace host {

namespace {
bool unitRange(Vec2 v) { return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1; }
}  // namespace

void UiRect::visitFields(FieldVisitor& v) {
  v.field("anchorMin", anchorMin).range(0, 1).doc("a fraction of the parent's rectangle");
  v.field("anchorMax", anchorMax).range(0, 1).doc("a fraction of the parent's rectangle");
  v.field("pivot", pivot).range(0, 1);
  v.field("anchoredPosition", anchoredPosition).unit("reference pixels");
  v.field("sizeDelta", sizeDelta).unit("reference pixels");
}

void UiRect::validate(FieldErrors& e) const {
  // The order is judged only when both anchors lie in 0..1; equal anchors pass.
  if (unitRange(anchorMin) && unitRange(anchorMax) && (anchorMax.x < anchorMin.x || anchorMax.y < anchorMin.y))
    e.fail("anchorMax", "must not be below anchorMin");
}

UiBox UiRect::layout(const UiBox& parent, float scale) const {
  const float x0 = parent.x + anchorMin.x * parent.w, x1 = parent.x + anchorMax.x * parent.w;
  const float y0 = parent.y + anchorMin.y * parent.h, y1 = parent.y + anchorMax.y * parent.h;
  UiBox b;
  // Anchors 0 and 1 in a parent 800 wide, with sizeDelta.x -40 and scale 2, give 800 - 80 = 720.
  b.w = (x1 - x0) + sizeDelta.x * scale;
  b.h = (y1 - y0) + sizeDelta.y * scale;
  // The pivot sits at the anchors' own pivot point, moved by the anchored position.
  const float px = x0 + (x1 - x0) * pivot.x + anchoredPosition.x * scale;
  const float py = y0 + (y1 - y0) * pivot.y + anchoredPosition.y * scale;
  // The object's scale (a pulse, a pop) grows the rectangle about its pivot.
  const Vec3 s = object().localScale();
  b.w *= s.x;
  b.h *= s.y;
  b.x = px - b.w * pivot.x;
  b.y = py - b.h * pivot.y;
  // A negative scale puts the rectangle on the pivot's other side; its size stays positive.
  if (b.w < 0) {
    // With pivot 0 and a width of -100, x moves from px to px - 100 and the width becomes 100.
    b.x += b.w;
    b.w = -b.w;
  }
  if (b.h < 0) {
    b.y += b.h;
    b.h = -b.h;
  }
  return b;
}

UiBox pictureBox(int windowW, int windowH) {
  const DisplayMode now = Display::current();
  const ScreenRect r = now.width == windowW && now.height == windowH
                           ? Display::picture()
                           : ViewFrame::fit(windowW, windowH, windowW, windowH).picture();
  return {r.x, r.y, r.w, r.h};
}

std::optional<UiPlace> placeUi(const SceneObject& object, int windowW, int windowH) {
  return placeUi(object, pictureBox(windowW, windowH));
}

std::optional<UiPlace> placeUi(const SceneObject& object, const UiBox& picture) {
  // A canvas takes the whole picture, so a UiRect on the same object is not used; a disabled
  // canvas is climbed past like a plain object.
  if (const Canvas* c = object.getComponent<Canvas>(); c && c->enabled()) {
    UiPlace p;
    p.canvas = c;
    p.scale = c->scaleFor(picture.w, picture.h);
    p.box = picture;
    return p;
  }
  const SceneObject* parent = object.parentObject();
  if (!parent) return std::nullopt;
  std::optional<UiPlace> p = placeUi(*parent, picture);
  if (!p) return p;
  // Only the box changes on the way down; the scale stays the canvas's.
  if (const UiRect* r = object.getComponent<UiRect>()) p->box = r->layout(p->box, p->scale);
  return p;
}

}  // namespace host
