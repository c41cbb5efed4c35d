/*
 * Turns a held finger into a stick vector. Sticks enter a process-wide list when activated, and
 * feedAll runs the step of those that belong to the given World. A step keeps its finger, lets go
 * of it or looks for a new one, then passes the vector to Input and moves the knob. slot_ carries
 * the drag from frame to frame, with -1 for no finger. Capture, dragging and floatTo share the
 * same centre and scale, taken from the UI placement if there is one and from the picture
 * otherwise.
 */
#include "host/render/on_screen_stick.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/content.h"
#include "host/display.h"
#include "host/input.h"
#include "host/scene_object.h"
#include "host/ui/ui_focus.h"
#include "host/ui/ui_rect.h"
#include "host/world.h"

namespace host {

namespace {
bool touchShown = false;
// A press counts for the stick for this many frames after it began, so the stick may be
// moved under the finger first (the touch layout moves it to where the touch starts).
constexpr uint64_t kCaptureFrames = 3;

// Shared by all Worlds in the process. An entry whose stick is gone reads as null: feedAll skips
// it, and the next activation or deactivation sweeps it out.
std::vector<Handle<OnScreenStick>>& liveSticks() {
  static std::vector<Handle<OnScreenStick>> sticks;
  return sticks;
}
}  // namespace

void OnScreenStick::setTouchControlsShown(bool shown) { touchShown = shown; }
bool OnScreenStick::touchControlsShown() { return touchShown; }

// Each half-axis holds the size of the value on its own side and 0 on the other: (-0.5, 0.8)
// writes left 0.5, right 0, up 0.8 and down 0.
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
  v.field("radius", radius).above(0).unit("reference pixels");
  v.field("knobRadius", knobRadius).above(0).unit("reference pixels");
  v.field("deadZone", deadZone).atLeast(0).below(1).doc("a share of the radius that reads as 0");
}

void OnScreenStick::onActivate() {
  auto& sticks = liveSticks();
  sticks.erase(std::remove_if(sticks.begin(), sticks.end(), [](const Handle<OnScreenStick>& h) { return !h; }),
               sticks.end());
  sticks.push_back(handleAs<OnScreenStick>());
}

void OnScreenStick::onDeactivate() {
  // Letting go comes first, so a finger still down at this moment does not leave its value laid
  // over the pad's stick.
  release(object().world().input());
  goHome();
  auto& sticks = liveSticks();
  sticks.erase(std::remove_if(sticks.begin(), sticks.end(),
                              [this](const Handle<OnScreenStick>& h) { return !h || h.get() == this; }),
               sticks.end());
}

void OnScreenStick::feedAll(World& world) {
  // Copied: a stick's step never changes the list, but handles of other Worlds are skipped.
  const std::vector<Handle<OnScreenStick>> sticks = liveSticks();
  for (const Handle<OnScreenStick>& h : sticks)
    if (OnScreenStick* s = h.get(); s && &s->object().world() == &world && s->enabled() &&
                                    s->object().activeInHierarchy())
      s->feed(world);
}

void OnScreenStick::release(Input& in) {
  // Only a stick that holds a finger takes the overlay away; an idle one being deactivated must
  // not cancel the value of another that is dragging. value_ is zeroed before placeKnob, which
  // reads it to centre the knob.
  if (slot_ >= 0) in.releaseScreenStick();
  slot_ = -1;
  value_ = {};
  placeKnob();
}

void OnScreenStick::feed(World& world) {
  Input& in = world.input();
  const uint64_t frame = world.time().frameCount;
  // Press frames are noted for all slots, even during a drag, so the age of a press is known once
  // the stick is free again.
  for (int s = 0; s < kTouchSlots; ++s)
    if (in.wasPressedThisFrame(touchPressControl(s))) pressFrame_[size_t(s)] = frame;
  if (slot_ >= 0 && !in.isDown(touchPressControl(slot_))) return release(in);

  const Vec2 centre = centreOnScreen();
  const float r = radiusOnScreen();
  auto at = [&in](int s) {
    const std::string base = touchPositionControl(s);
    return Vec2{in.value(base + "/x"), in.value(base + "/y")};
  };
  if (slot_ < 0) {
    for (int s = 0; s < kTouchSlots && slot_ < 0; ++s) {
      // A press at frame 100 can still be captured at frame 103, but not at 104. A finger that
      // went down elsewhere and slides into the circle later is therefore ignored.
      if (!in.isDown(touchPressControl(s)) || frame - pressFrame_[size_t(s)] > kCaptureFrames) continue;
      if (UiFocus::current().heldBy(1 + s)) continue;  // a button has this finger
      const Vec2 d = at(s) - centre;
      if (std::sqrt(sqrMagnitude(d)) <= r) slot_ = s;
    }
    if (slot_ < 0) return;
  }
  const Vec2 d = at(slot_) - centre;
  const float dist = std::sqrt(sqrMagnitude(d));
  // With r = 64, a finger 96 pixels to the right gives (1.5, 0), cut back to (1, 0) with its
  // direction kept. One 6 pixels away gives a length of about 0.09, under the default dead zone of
  // 0.12, and reads as zero. The zero is still sent to Input, as the finger is down.
  Vec2 v{d.x / r, d.y / r};
  const float len = dist / r;
  if (len > 1) v = v * (1 / len);
  if (len < deadZone) v = {};
  value_ = v;
  in.setScreenStick(v);
  placeKnob();
}

bool OnScreenStick::anchored() const {
  return object().getComponent<UiRect>() &&
         placeUi(object(), Display::currentScreenWidth(), Display::currentScreenHeight()).has_value();
}

float OnScreenStick::scale() const {
  if (object().getComponent<UiRect>())
    if (auto p = placeUi(object(), Display::currentScreenWidth(), Display::currentScreenHeight())) return p->scale;
  return screenPerReference();
}

float OnScreenStick::radiusOnScreen() const { return radius * scale(); }

// The offset is in reference pixels, so no screen scale enters: value (0.5, 0) with radius 64 puts
// the knob at (32, 0).
void OnScreenStick::placeKnob() {
  if (!object().getComponent<UiRect>()) return;
  if (SceneObject* knob = object().findChild("Knob"))
    if (UiRect* r = knob->getComponent<UiRect>()) r->anchoredPosition = {value_.x * radius, value_.y * radius};
}

void OnScreenStick::floatTo(Vec2 screen) {
  UiRect* rect = object().getComponent<UiRect>();
  const bool placed = rect && anchored();
  // Home is noted on the first move only; noting it again would take a place the stick had floated
  // to for the one the content gave it.
  if (!homeKnown_) {
    home_ = placed ? rect->anchoredPosition : object().position().xy();
    homeKnown_ = true;
  }
  if (placed) {
    // An anchored position is relative, so the rectangle is moved by the distance still to go: 60
    // window pixels at scale 2 shift it by 30.
    const Vec2 d = screen - centreOnScreen();
    const float k = scale();
    rect->anchoredPosition = rect->anchoredPosition + Vec2{d.x / k, d.y / k};
  } else {
    const Vec2 at = screenToReference(screen);
    object().setPosition({at.x, at.y, 0});
  }
}

void OnScreenStick::goHome() {
  if (!homeKnown_) return;
  if (UiRect* rect = object().getComponent<UiRect>(); rect && anchored()) rect->anchoredPosition = home_;
  else object().setPosition({home_.x, home_.y, 0});
}

float OnScreenStick::screenPerReference() {
  const ScreenRect p = Display::picture();
  // A picture 1920 wide gives 1.5. While it has no width the scale is 1, which keeps the divisions
  // by it defined.
  return p.w > 0 ? p.w / kReferenceWidth : 1.0f;
}

Vec2 OnScreenStick::screenToReference(Vec2 screen) {
  const ScreenRect p = Display::picture();
  const float k = screenPerReference();
  return {(screen.x - p.x) / k, (screen.y - p.y) / k};
}

Vec2 OnScreenStick::centreOnScreen() const {
  if (object().getComponent<UiRect>())
    if (auto p = placeUi(object(), Display::currentScreenWidth(), Display::currentScreenHeight()))
      return p->box.centre();
  const ScreenRect p = Display::picture();
  const Vec2 at = object().position().xy();
  const float k = screenPerReference();
  return {p.x + at.x * k, p.y + at.y * k};
}

void OnScreenStick::appendCircles(std::vector<GuiCircle>& out) const {
  if (anchored()) return;  // drawn by its UI images
  const Vec2 c = centreOnScreen();
  const float k = screenPerReference();
  const float radius = this->radius * k, knobRadius = this->knobRadius * k;
  out.push_back({c.x, c.y, radius, Rgba8{255, 255, 255, 70}, true});
  out.push_back({c.x, c.y, radius, Rgba8{255, 255, 255, 150}, false});
  out.push_back({c.x + value_.x * radius, c.y + value_.y * radius, knobRadius, Rgba8{255, 255, 255, 160}, true});
}

}  // namespace host
