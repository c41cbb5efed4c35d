// The on-screen joystick of the touch layout. Its object's position and its radii are in
// reference pixels of the picture (1280 x 720 from the picture's lower-left corner, y up),
// so it sits on the picture at every window size like the UI; on screen they become window
// pixels, the space of "<Touchscreen>/position". A touch that lands inside the outer circle
// drags the knob; the knob's offset is written to "<Gamepad>/leftStick", and letting go
// writes 0. Drawn as two circles while touch controls are shown.
#pragma once

#include <string_view>
#include <vector>

#include "host/component.h"
#include "host/math.h"
#include "host/render/draw_list.h"

namespace host {

class Input;

class OnScreenStick : public Component {
 public:
  GK_COMPONENT(OnScreenStick)

  static constexpr float kReferenceWidth = 1280;  // reference pixels across the picture

  float radius = 64;        // tuning: outer circle, reference pixels
  float knobRadius = 26;    // tuning: reference pixels
  float deadZone = 0.12f;   // tuning: fraction of the radius that reads as 0

  void visitFields(FieldVisitor& v) override;
  void validate(FieldErrors& e) const override;
  void onFrame() override;
  void onDeactivate() override;

  bool dragging() const { return dragging_; }
  Vec2 value() const { return value_; }  // -1..1, y up
  void appendCircles(std::vector<GuiCircle>& out) const;
  // The centre and the outer radius in window pixels, on the picture.
  Vec2 centreOnScreen() const;
  static float screenPerReference();
  // A point of the window (window pixels from the lower-left corner) in the stick's space.
  static Vec2 screenToReference(Vec2 screen);

  // The window back-end shows touch controls when a touch screen is present or the mouse
  // stands in for one.
  static void setTouchControlsShown(bool shown);
  static bool touchControlsShown();

 private:
  void release(Input& in);
  bool dragging_ = false;
  bool wasDown_ = false;
  uint64_t pressFrame_ = 0;
  Vec2 value_;
};

// Writes a stick's value to "<prefix>/x", "/y" and the four half-axes "/up" ... "/right".
void writeStickValues(Input& in, std::string_view prefix, Vec2 v);

}  // namespace host
