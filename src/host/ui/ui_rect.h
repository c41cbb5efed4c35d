// The rectangle of a UI object, placed in its parent's rectangle: anchorMin and anchorMax
// pick a part of the parent (0..1 on each axis, y up); equal anchors pin a point, split
// anchors stretch with the parent. sizeDelta is added to the anchored span, and
// anchoredPosition moves the pivot from the anchors' pivot point; both count reference
// pixels, which the canvas scales to the window. The object's local scale on x and y
// grows the rectangle about its pivot (children follow). A UI object without a UiRect
// fills its parent's rectangle.
#pragma once

#include <optional>

#include "host/component.h"
#include "host/math.h"

namespace host {

class Canvas;

// A rectangle in window pixels from the window's lower-left corner, y up (the space of
// pointer positions).
struct UiBox {
  float x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const UiBox&, const UiBox&) = default;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class UiRect : public Component {
 public:
  GK_COMPONENT(UiRect)

  Vec2 anchorMin{0.5f, 0.5f};  // tuning: 0..1 of the parent's rectangle
  Vec2 anchorMax{0.5f, 0.5f};  // tuning: 0..1 of the parent's rectangle
  Vec2 pivot{0.5f, 0.5f};      // tuning: 0..1 of this rectangle
  Vec2 anchoredPosition;       // tuning: reference pixels
  Vec2 sizeDelta{100, 100};    // tuning: reference pixels

  void visitFields(FieldVisitor& v) override;
  void validate(FieldErrors& e) const override;

  // This rectangle inside the parent's, scale window pixels a reference pixel.
  UiBox layout(const UiBox& parent, float scale) const;
};

// The picture's rectangle in a window of w x h pixels (see ViewFrame): the rectangle every
// canvas lays out in. For the window's current size it is where the back-end put it.
UiBox pictureBox(int windowW, int windowH);

// Where a UI object lands in a window of w x h pixels: its canvas (the nearest ancestor
// with an enabled Canvas, the object itself included), the canvas's scale and the
// object's window rectangle. None when the object is under no canvas.
struct UiPlace {
  const Canvas* canvas = nullptr;
  float scale = 1;
  UiBox box;
};
std::optional<UiPlace> placeUi(const SceneObject& object, int windowW, int windowH);
// The same for a canvas laid out in the picture rectangle `picture`.
std::optional<UiPlace> placeUi(const SceneObject& object, const UiBox& picture);

}  // namespace host
