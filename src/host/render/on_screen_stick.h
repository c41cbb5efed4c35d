// The on-screen joystick of the touch layout. Placed by a UiRect on a canvas, its home is
// the rectangle's centre, so it keeps its size and place on the screen at every window
// size; its radii are reference pixels of that canvas. (An object under no canvas places it
// the older way: its position and radii in reference pixels of the picture, 1280 across
// from the picture's lower-left corner, y up, drawn as two circles.)
//
// A finger (any touch slot not holding a button) that goes down inside the outer circle, or
// within a few frames of going down (the touch layout moves the stick under a finger that
// lands in its area first, see floatTo), drags the knob until it lifts. The knob's offset is
// laid over "<Gamepad>/leftStick" (Input::setScreenStick) while the finger is down, and
// taken away when it lifts, so a real pad's stick reads as it is again. feedAll runs in the
// World's input phase, before the input actions, so the value reaches "Move" in the frame
// the finger moves. A child "Knob" with a UiRect is moved to the knob's offset.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/component.h"
#include "host/input.h"
#include "host/math.h"
#include "host/render/draw_list.h"

namespace host {

class World;

class OnScreenStick : public Component {
 public:
  GK_COMPONENT(OnScreenStick)

  static constexpr float kReferenceWidth = 1280;  // reference pixels across the picture

  float radius = 64;        // tuning: outer circle, reference pixels
  float knobRadius = 26;    // tuning: reference pixels
  float deadZone = 0.12f;   // tuning: fraction of the radius that reads as 0

  void visitFields(FieldVisitor& v) override;
  void onActivate() override;
  void onDeactivate() override;

  // Every live stick of the World reads its finger (the World's input phase).
  static void feedAll(World& world);

  bool dragging() const { return slot_ >= 0; }
  Vec2 value() const { return value_; }  // -1..1, y up
  void appendCircles(std::vector<GuiCircle>& out) const;
  // The centre and the outer radius in window pixels.
  Vec2 centreOnScreen() const;
  float radiusOnScreen() const;
  // Moves the stick's centre to a point of the window (window pixels, y up), and back to
  // where the content placed it.
  void floatTo(Vec2 screen);
  void goHome();
  // True when a UiRect on a canvas places the stick.
  bool anchored() const;

  static float screenPerReference();
  // A point of the window (window pixels from the lower-left corner) in the picture's
  // reference pixels.
  static Vec2 screenToReference(Vec2 screen);

  // Whether the stick of an object under no canvas is drawn: the window back-end shows it
  // while the touch layout is in use.
  static void setTouchControlsShown(bool shown);
  static bool touchControlsShown();

 private:
  void feed(World& world);
  void release(Input& in);
  void placeKnob();
  float scale() const;  // window pixels a reference pixel

  int slot_ = -1;  // the touch slot dragging the knob, or -1
  std::array<uint64_t, kTouchSlots> pressFrame_{};
  Vec2 value_;
  bool homeKnown_ = false;
  Vec2 home_;  // the UiRect's anchored position, or the object's position
};

// Writes a stick's value to "<prefix>/x", "/y" and the four half-axes "/up" ... "/right".
void writeStickValues(Input& in, std::string_view prefix, Vec2 v);

}  // namespace host
