#include "host/render/on_screen_stick.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/content.h"
#include "host/display.h"
#include "host/input.h"
#include "host/scene_object.h"
#include "host/world.h"

namespace host {

namespace {
bool touchShown = false;
// A press counts for the stick for this many frames after it began, so the stick may be
// moved under the finger first (the touch layout moves it to where the touch starts).
constexpr uint64_t kCaptureFrames = 3;
}  // namespace

void OnScreenStick::setTouchControlsShown(bool shown) { touchShown = shown; }
bool OnScreenStick::touchControlsShown() { return touchShown; }

namespace {
// The stick under a finger writes the pad's stick, but a finger is no pad: prompts keep
// naming the buttons of whatever was pressed before.
void writeTouchStick(Input& in, Vec2 v) {
  const std::string device(in.lastPressDevice());
  writeStickValues(in, "<Gamepad>/leftStick", v);
  in.setLastPressDevice(device);
}
}  // namespace

void writeStickValues(Input& in, std::string_view prefix, Vec2 v) {
  std::string p(prefix);
  in.setValue(p + "/x", v.x);
  in.setValue(p + "/y", v.y);
  in.setValue(p + "/up", std::max(0.0f, v.y));
  in.setValue(p + "/down", std::max(0.0f, -v.y));
  in.setValue(p + "/left", std::max(0.0f, -v.x));
  in.setValue(p + "/right", std::max(0.0f, v.x));
}

void OnScreenStick::visitFields(FieldVisitor& v) {
  v.field("radius", radius);
  v.field("knobRadius", knobRadius);
  v.field("deadZone", deadZone);
}

void OnScreenStick::validate(FieldErrors& e) const {
  if (!(radius > 0)) e.fail("radius", "must be above 0");
  if (!(knobRadius > 0)) e.fail("knobRadius", "must be above 0");
  if (!(deadZone >= 0 && deadZone < 1)) e.fail("deadZone", "must be from 0 up to (not including) 1");
}

void OnScreenStick::release(Input& in) {
  if (dragging_) writeTouchStick(in, {});
  dragging_ = false;
  value_ = {};
}

void OnScreenStick::onFrame() {
  World& world = object().world();
  Input& in = world.input();
  const uint64_t frame = world.time().frameCount;
  const bool down = in.isDown("<Touchscreen>/press");
  if (down && !wasDown_) pressFrame_ = frame;
  wasDown_ = down;
  if (!down) return release(in);

  const Vec2 centre = centreOnScreen();
  const float radius = this->radius * screenPerReference();
  Vec2 touch{in.value("<Touchscreen>/position/x"), in.value("<Touchscreen>/position/y")};
  Vec2 d = touch - centre;
  float dist = std::sqrt(sqrMagnitude(d));
  if (!dragging_) {
    if (frame - pressFrame_ > kCaptureFrames || dist > radius) return;
    dragging_ = true;
  }
  Vec2 v{d.x / radius, d.y / radius};
  float len = dist / radius;
  if (len > 1) v = v * (1 / len);
  if (len < deadZone) v = {};
  value_ = v;
  writeTouchStick(in, v);
}

void OnScreenStick::onDeactivate() { release(object().world().input()); }

float OnScreenStick::screenPerReference() {
  const ScreenRect p = Display::picture();
  return p.w > 0 ? p.w / kReferenceWidth : 1.0f;
}

Vec2 OnScreenStick::screenToReference(Vec2 screen) {
  const ScreenRect p = Display::picture();
  const float k = screenPerReference();
  return {(screen.x - p.x) / k, (screen.y - p.y) / k};
}

Vec2 OnScreenStick::centreOnScreen() const {
  const ScreenRect p = Display::picture();
  const Vec2 at = object().position().xy();
  const float k = screenPerReference();
  return {p.x + at.x * k, p.y + at.y * k};
}

void OnScreenStick::appendCircles(std::vector<GuiCircle>& out) const {
  const Vec2 c = centreOnScreen();
  const float k = screenPerReference();
  const float radius = this->radius * k, knobRadius = this->knobRadius * k;
  out.push_back({c.x, c.y, radius, Rgba8{255, 255, 255, 70}, true});
  out.push_back({c.x, c.y, radius, Rgba8{255, 255, 255, 150}, false});
  out.push_back({c.x + value_.x * radius, c.y + value_.y * radius, knobRadius, Rgba8{255, 255, 255, 160}, true});
}

}  // namespace host
