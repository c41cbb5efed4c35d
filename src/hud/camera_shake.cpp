/*
 * Turns animation states into offsets of the animated object. The shake methods only set a
 * trigger; onAfterFrame then reads which state the controller is in and computes the offset from
 * that state's normalized time. No timer is kept here, so a shake lasts as long as its state does.
 * The rest position taken at start is the base for every offset.
 */
#include "hud/camera_shake.h"

#include <cmath>
#include <string>

#include "host/random.h"
#include "host/render/animator.h"
#include "host/scene_object.h"
#include "menus/player_preferences.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// One shake's curve: a damped wave on each axis.
struct ShakeCurve {
  float amplitudeX, amplitudeY;  // world units at the start
  float wavesX, wavesY;          // whole swings over the shake
  float decay;                   // how fast the swing dies; 1 = linear to zero
};

// Indexed by shake number, so the order must match Shake0 to Shake3.
constexpr ShakeCurve kCurves[4] = {
    {0.12f, 0.12f, 3.0f, 2.0f, 1.0f},  // light jolt
    {0.35f, 0.30f, 7.0f, 6.0f, 2.0f},  // heavy rumble
    {0.30f, 0.00f, 2.5f, 0.0f, 1.0f},  // sideways sway
    {0.00f, 0.28f, 0.0f, 3.0f, 1.0f},  // vertical bounce
};

host::Animator* animatorOf(const host::ObjectRef& ref) {
  host::SceneObject* o = ref.get();
  return o ? o->getComponent<host::Animator>() : nullptr;
}

// "Shake0".."Shake3" to 0..3; -1 for any other state.
int shakeOfState(const std::string& state) {
  if (state.size() == 6 && state.compare(0, 5, "Shake") == 0 && state[5] >= '0' && state[5] <= '3')
    return state[5] - '0';
  return -1;
}

}  // namespace

void CameraShake::visitFields(host::FieldVisitor& v) { v.field("camAnim", camAnim); }

bool CameraShake::callOperation(std::string_view name) {
  static const host::Operation<CameraShake> ops[] = {{"Shake0", &CameraShake::Shake0},
                                                     {"Shake1", &CameraShake::Shake1},
                                                     {"Shake2", &CameraShake::Shake2},
                                                     {"Shake3", &CameraShake::Shake3},
                                                     {"RandomShake", &CameraShake::RandomShake}};
  return host::callNamed(this, ops, name);
}

host::Vec2 CameraShake::curve(int shake, double t) {
  // Written as a negated range test so that a NaN time also gives zero.
  if (shake < 0 || shake > 3 || !(t > 0 && t < 1)) return {0, 0};
  const ShakeCurve& c = kCurves[shake];
  // Halfway through, decay 1 leaves half the swing and decay 2 a quarter. Shake 0 at t = 1/12 has
  // its x sine at 1 and a fade of 11/12, so x is 0.12 * 11/12 = 0.11.
  const double fade = std::pow(1.0 - t, double(c.decay));
  return {float(c.amplitudeX * fade * std::sin(2 * kPi * c.wavesX * t)),
          float(c.amplitudeY * fade * std::sin(2 * kPi * c.wavesY * t))};
}

void CameraShake::onStart() {
  // Must be read before any shake moves the object, or the offset would become part of the rest
  // position.
  if (host::SceneObject* o = camAnim.get()) rest_ = o->localPosition();
}

void CameraShake::fire(const char* trigger) {
  if (PlayerPreferences::shake() == ShakeMode::Off) return;  // the player turned shaking off
  if (host::Animator* a = animatorOf(camAnim)) a->setTrigger(trigger);
}

void CameraShake::Shake0() { fire("Shake0"); }
void CameraShake::Shake1() { fire("Shake1"); }
void CameraShake::Shake2() { fire("Shake2"); }
void CameraShake::Shake3() { fire("Shake3"); }

void CameraShake::RandomShake() {
  switch (host::Random::Range(0, 4)) {
    case 0: Shake0(); break;
    case 1: Shake1(); break;
    case 2: Shake2(); break;
    default: Shake3(); break;
  }
}

// After every per-frame update, so the controller has taken this frame's trigger.
void CameraShake::onAfterFrame() {
  host::SceneObject* o = camAnim.get();
  host::Animator* a = animatorOf(camAnim);
  if (!o || !a) return;
  const int shake = shakeOfState(a->stateName());
  if (shake < 0) {
    // Restored only on the first frame after a shake; from then on the position is left alone, so
    // other code may move the object.
    if (shaking_) o->setLocalPosition(rest_);
    shaking_ = false;
    return;
  }
  const host::Vec2 d = curve(shake, a->normalizedTime()) * PlayerPreferences::shakeScale();
  // Set from rest_ rather than added to the current position, so offsets do not pile up from frame
  // to frame.
  o->setLocalPosition({rest_.x + d.x, rest_.y + d.y, rest_.z});
  shaking_ = true;
}
