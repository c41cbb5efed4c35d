// Snaps its own object onto the camera-follow object. Meant to be bound to a control or
// an animation event ("SetCamPos").
#pragma once

#include "host/component.h"
#include "host/fields.h"

class CamPos : public host::Component {
 public:
  GK_COMPONENT(CamPos)

  host::ObjectHandle camFollow;

  void SetCamPos();

  bool callOperation(std::string_view name) override;
};
