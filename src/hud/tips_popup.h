// A short message over the player's head ("no key", "not enough coins"): the template's
// texts and sprites (this object's and its children's) drift up by riseDistance, stay
// readable for holdTime seconds of game time, fade out over fadeTime, and the object
// removes itself. Each popup is a fresh instance, so repeated refusals stack upwards.
#pragma once

#include <vector>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"

class TipsPopup : public host::Component {
 public:
  GK_COMPONENT(TipsPopup)

  float holdTime = 0.9f;      // tuning: seconds at full opacity
  float fadeTime = 0.5f;      // tuning: seconds of fading after that
  float riseDistance = 0.6f;  // tuning: world units climbed over the whole life

  void visitFields(host::FieldVisitor& v) override;
  void onStart() override;
  void onFrame() override;

  // The opacity factor at that age: 1 while held, then down to 0 at the end.
  float opacityAt(double age) const;

 private:
  struct Faded {
    host::ComponentRef part;  // a TextMesh or SpriteRenderer
    float alpha = 1;          // its alpha as created
  };
  std::vector<Faded> parts_;
  double age_ = 0;
  float startY_ = 0;
};
