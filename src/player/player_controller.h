// The player's movement: running, a ground jump and one air jump, ladders, dropping through
// one-way platforms, facing, the floating touch joystick and the shortcut back to the menu.
// It drives the player's physics body and the booleans of his animation controller, and
// publishes his position object and health component in GameController.
#pragma once

#include <string_view>

#include "host/component.h"
#include "host/fields.h"
#include "host/handle.h"
#include "host/math.h"
#include "player/component_controls.h"

namespace host {
class SceneObject;
class Rigidbody;
class Animator;
class BoxCollider;
}  // namespace host

class PlayerController : public host::Component {
 public:
  GK_COMPONENT(PlayerController)

  PlayerController();
  ~PlayerController() override;

  float runSpeed = 8;               // tuning: units/s at full stick deflection
  float jumpSpeed = 18;             // tuning: units/s upward, ground jump and air jump
  float climbSpeed = 5;             // tuning: units/s on a ladder at full stick deflection
  float changePlayerLayerTime = 0;  // tuning: s after a drop-through before the layer goes back
  host::ObjectRef DustJump;        // tuning: the ground-jump dust (carries JumpDust1)
  host::ObjectRef DustDoubleJump;  // tuning: the air-jump dust (carries JumpDust2)
  host::ObjectRef JumpPos;         // tuning: marker at the feet where the dust is placed
  host::ObjectRef leftJoystick;    // tuning: the on-screen joystick widget (an OnScreenStick)
  host::ObjectRef rtTransform;     // tuning: a UI rectangle, not used
  host::ObjectRef centerPos;       // tuning: upper-right corner of the joystick's touch area (a UI object)

  host::Handle<host::Rigidbody> myRigidbody;
  host::Handle<host::Animator> myAnimator;
  host::Handle<host::BoxCollider> myFeet;
  float gravityScale = 0;  // the body's gravity scale at start, restored after climbing
  bool canDoubleJump = false;
  bool grounded = false;
  bool isLadder = false;
  bool isClimbing = false;
  bool isOneWayPlatform = false;
  bool isJumping = false;
  bool isFalling = false;
  bool isDoubleJumping = false;
  bool isDoubleFalling = false;
  ComponentControls controls;
  host::Vec2 move;           // last Move value, (0, 0) when released
  host::Vec2 deadZoneLB;     // lower-left corner of the touch area, screen pixels
  host::Vec2 deadZoneRT;     // upper-right corner of the touch area, screen pixels
  host::Vec2 touchPos;       // screen position of the last touch that started
  host::Vec3 joyconLastPos;  // the joystick's home position, window pixels

  bool IsGrounded() const { return grounded; }
  void Jump();
  void PressESC();
  void StartTouch();
  void EndTouch();
  // Called by name, after changePlayerLayerTime, from a drop-through.
  void ChangePlayerLayers();

  void visitFields(host::FieldVisitor& v) override;
  bool callOperation(std::string_view name) override;
  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  static host::Vec2 screenPoint(const host::SceneObject& o);
  void CheckAirStatus();
  void SwitchAnimation();
  void CheckGrounded();
  void CheckLadder();
  void Flip();
  void Climb();
  void OneWayPlatformCheck();
  void Run();
  bool animBool(std::string_view name) const;
  void setAnimBool(std::string_view name, bool value);
  // Landing after a fall, and a step now and then while climbing.
  void PlayMoveSounds();
  bool wasGrounded = true;
  float climbStepTimer = 0;  // s until the next ladder step is heard
};
