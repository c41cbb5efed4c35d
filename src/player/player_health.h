// The player's hit handling and death. Health itself lives class-wide in HealthBar; this
// component takes every hit (a flash, a shake, the "Injured" animation and a short spell
// with the hit box switched off), and once health reaches 0 it stops input, shows the dead
// panel, throws one tombstone up and removes the player a second later.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/routine.h"

namespace host {
class Animator;
class Rigidbody;
class SpriteRenderer;
class CircleCollider;
}  // namespace host

class ScreenFlash;
class CameraShake;

class PlayerHealth : public host::Component {
 public:
  GK_COMPONENT(PlayerHealth)

  static constexpr double kInvulnerableSeconds = 1.5;  // s of game time with the hit box off after a hit
  static constexpr double kStartGraceSeconds = 1.0;    // s at the start of a level with the hit box off
  static constexpr double kRemoveDelaySeconds = 1.0;   // s of game time from death to removal
  // A hit blinks the player for as long as his hit box is off: hidden and shown in phases
  // of this length, ending shown when the hit box comes back.
  static constexpr float kHitBlinkPhaseSeconds = 0.125f;
  static constexpr int kHitBlinks = int(kInvulnerableSeconds / (2 * kHitBlinkPhaseSeconds) + 0.5);

  host::TemplateRef tombstone;  // tuning: created where the player dies
  float upSpeed = 0;            // tuning: units/s upward given to the tombstone's body
  host::ObjectRef deadPanel;    // tuning: the UI panel shown when the player is dead
  host::Handle<host::Animator> myAnimator;
  host::Handle<host::Rigidbody> myRigidbody;
  host::Handle<host::SpriteRenderer> myRenderer;
  host::Handle<host::CircleCollider> circleCollider2D;
  host::Handle<ScreenFlash> sf;
  host::Handle<CameraShake> camShake;
  bool flag = true;  // the tombstone of this death is still to be made

  // The one way damage reaches the player.
  void DamagePlayer(int damage);
  // Hides and shows the player numBlinks times, each phase `seconds` of game time long, and
  // leaves him shown. A new call takes over from one still running.
  void BlinkPlayer(int numBlinks, float seconds);
  // Removes the player object; called by name after the death delay.
  void KillPlayer();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onStart() override;
  void onFrame() override;
  // A level's first second is the player's own: nothing hurts him before he can move. The
  // level builder calls it when it places him.
  void GraceAtLevelStart();

 private:
  host::Routine EnableHitBoxLater();
  double graceUntil = 0;  // game time before which no damage is taken
  host::Routine DoBlinks(int numBlinks, float seconds);
  // Ends a running blink with the player shown.
  void StopBlinking();
  // Shows or hides the player's sprite and the sprites he carries.
  void ShowPlayer(bool shown);
  int blinkRun_ = 0;  // which BlinkPlayer call owns the blinking; older routines step aside
};
