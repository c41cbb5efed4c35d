// The camera hangs on the object carrying this component: every frame, after all other
// per-frame updates, it eases toward its target but stays inside the current room's limits.
#pragma once

#include "host/component.h"
#include "host/fields.h"
#include "host/math.h"

class CameraFollow : public host::Component {
 public:
  GK_COMPONENT(CameraFollow)

  host::ObjectRef target;  // tuning: what the camera follows (the player)
  float smoothing = 0;     // tuning: fraction of the remaining distance covered a frame, 0..1
  host::Vec2 minPostion;   // lower-left limit of the follow position
  host::Vec2 maxPostion;   // upper-right limit

  void SetCamPosLimit(float minX, float minY, float maxX, float maxY);

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onAfterFrame() override;
};
