// The full-screen flash of the player: a hit tints the screen image with flashColor for
// timeBetweenFlash seconds of game time, then gives it back the colour it had at start;
// death tints it for good. The image is a UiImage that covers the canvas and stays in the
// scene when the player is removed. With the player's flash choice off a hit leaves the
// screen alone; the death tint stays.
#pragma once

#include <vector>

#include "host/component.h"
#include "host/fields.h"
#include "host/render/color.h"

class ScreenFlash : public host::Component {
 public:
  GK_COMPONENT(ScreenFlash)

  host::ObjectRef img;                       // tuning: the object whose UiImage is tinted
  float timeBetweenFlash = 0.1f;             // tuning: seconds the flash colour stays on
  std::vector<float> flashColor{1, 0, 0, 0.4f};  // tuning: r, g, b, a, each 0..1 (hit flash and death tint)

  void FlashScreen();
  host::Routine FlashInput(host::ObjectRef image);
  void SetDeadScreen();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onStart() override;

  host::Color defaultColorValue() const { return defaultColor; }

 private:
  host::Color defaultColor;  // the image's colour as found at start
};
