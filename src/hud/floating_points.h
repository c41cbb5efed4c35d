// A damage number: the creator writes the damage into the TextMesh of the first child. The
// number rises and fades out over its life and the object removes itself timeToDestroy
// seconds of game time after it starts, whatever the text is doing.
#pragma once

#include "host/component.h"
#include "host/fields.h"

class FloatingPoints : public host::Component {
 public:
  GK_COMPONENT(FloatingPoints)

  float timeToDestroy = 0.8f;  // tuning: seconds of game time until the object is removed
  float riseSpeed = 1.5f;      // tuning: world units a second the number climbs

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;

 private:
  double age_ = 0;     // seconds of game time since start
  float startAlpha_ = 1;  // the text's alpha as created
};
