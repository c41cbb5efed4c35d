// The root of a tree of UI objects, drawn at window resolution over the view. Its children
// lay out in reference pixels: the reference resolution is scaled to the picture (the
// scaled view, see ViewFrame) by the smaller of the two ratios, so the whole reference area
// always fits on the picture and the UI stays sharp at every window size. The canvas's own
// rectangle is the picture's: nothing of the UI lands on the black bars around it.
#pragma once

#include "host/component.h"
#include "host/math.h"

namespace host {

class Camera;

class Canvas : public Component {
 public:
  GK_COMPONENT(Canvas)

  float referenceWidth = 1280;  // tuning: reference pixels
  float referenceHeight = 720;  // tuning: reference pixels
  int sortOrder = 0;            // tuning: higher draws in front of other canvases and takes pointer events first

  void visitFields(FieldVisitor& v) override;
  // Runs the UI's per-frame step (see UiFocus) once a frame, on the first live canvas.
  void onFrame() override;

  // Window pixels a reference pixel for a canvas rectangle of w x h window pixels.
  float scaleFor(float w, float h) const;
  // The canvas's size in reference pixels for that rectangle (at least the reference size).
  Vec2 sizeFor(float w, float h) const;
};

// A world position as a point of the canvas, in reference pixels from the canvas's centre
// (the anchored position of a centre-anchored rectangle), for a box following a thing in
// the world. The canvas lies on the picture (the view as shown), so the point is the world
// point's place on the picture, whatever bars surround it.
Vec2 worldToCanvasPoint(const Camera& camera, const Canvas& canvas, Vec3 world, int windowW, int windowH);

}  // namespace host
