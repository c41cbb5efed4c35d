/*
 * Turns input into the player's movement, with the animator's booleans serving as the movement
 * state. Input callbacks store the stick in move and act on jump, pause and touch at once. onFrame
 * then reads the booleans and the feet's contacts and works out sounds, facing, climbing and
 * layer, while onPhysicsStep sets the horizontal speed. The order of calls in onFrame matters,
 * because some steps need flags taken before another step changes the booleans.
 * GameController::isInputEnabled stops the frame and physics work, and Jump tests it for itself.
 */
#include "player/player_controller.h"

#include <cmath>
#include <limits>

#include "host/collider.h"
#include "host/content.h"
#include "host/display.h"
#include "host/ui/ui_rect.h"
#include "host/render/animator.h"
#include "host/render/on_screen_stick.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "menus/pause_menu.h"
#include "player/jump_dust.h"
#include "run/game_controller.h"
#include "run/global_control.h"
#include "sound/sounds.h"

namespace {
// Thresholds of the stick, compared as floats: exactly 0.7 does not climb, exactly -0.1
// does not drop through.
constexpr float kClimbStick = 0.7f;
constexpr float kDropStick = -0.1f;
// Below this horizontal speed the facing is kept.
constexpr float kFlipSpeed = 0.01f;

// The threshold is the smallest positive float, about 1.4e-45, so in effect this asks whether the
// speed is other than zero. NaN gives false.
bool moving(float v) { return std::fabs(v) > std::numeric_limits<float>::denorm_min(); }
}  // namespace

PlayerController::PlayerController() = default;
PlayerController::~PlayerController() = default;

void PlayerController::visitFields(host::FieldVisitor& v) {
  v.field("runSpeed", runSpeed).unit("units/s");
  v.field("jumpSpeed", jumpSpeed).unit("units/s");
  v.field("climbSpeed", climbSpeed).unit("units/s");
  v.field("changePlayerLayerTime", changePlayerLayerTime).atLeast(0).unit("seconds");
  v.field("DustJump", DustJump);
  v.field("DustDoubleJump", DustDoubleJump);
  v.field("JumpPos", JumpPos);
  v.field("leftJoystick", leftJoystick);
  v.field("rtTransform", rtTransform);
  v.field("centerPos", centerPos);
}

bool PlayerController::callOperation(std::string_view name) {
  // The name must stay the same as the string OneWayPlatformCheck gives to invoke, which asks for
  // the operation by that name.
  static const host::Operation<PlayerController> ops[] = {
      {"ChangePlayerLayers", &PlayerController::ChangePlayerLayers},
  };
  return host::callNamed(this, ops, name);
}

void PlayerController::onCreate() {
  controls.bind(*this)
      .onPerformed(&GamePlayActions::Move, [this](const host::InputCallbackContext& c) { move = c.readValue<host::Vec2>(); })
      .onCancelled(&GamePlayActions::Move, [this] { move = {}; })
      .onPerformed(&GamePlayActions::Jump, [this] { Jump(); })
      .onPerformed(&GamePlayActions::PauseMenu, [this] { PressESC(); })
      .onStarted(&GamePlayActions::TouchPress, [this] { StartTouch(); })
      .onCancelled(&GamePlayActions::TouchPress, [this] { EndTouch(); });
}

void PlayerController::onStart() {
  host::SceneObject& self = object();
  GameController::playerTransform = self.handle();
  // Cleared first, so that a player without the component does not leave an earlier reference in
  // this class-wide field.
  GameController::playerHealth = host::ComponentRef();
  for (const auto& c : self.components())
    if (std::string_view(c->typeName()) == "PlayerHealth") {
      GameController::playerHealth = c->ref();
      break;
    }
  myRigidbody = self.getHandle<host::Rigidbody>();
  myAnimator = self.getHandle<host::Animator>();
  myFeet = self.getHandle<host::BoxCollider>();
  // Read before Climb can set the body's scale to 0; Climb puts this value back.
  if (myRigidbody) gravityScale = myRigidbody->gravityScale;
  deadZoneLB = {0, 0};
  if (centerPos) deadZoneRT = screenPoint(*centerPos.get());
  if (leftJoystick) {
    const host::OnScreenStick* stick = leftJoystick->getComponent<host::OnScreenStick>();
    joyconLastPos = stick ? host::Vec3{stick->centreOnScreen().x, stick->centreOnScreen().y, 0} : leftJoystick->position();
  }
}

host::Vec2 PlayerController::screenPoint(const host::SceneObject& o) {
  // A UI object's place is its rectangle's centre on the window; anything else stands where
  // its position says.
  if (o.getComponent<host::UiRect>())
    if (auto p = host::placeUi(o, host::Display::currentScreenWidth(), host::Display::currentScreenHeight()))
      return p->box.centre();
  return o.position().xy();
}

bool PlayerController::animBool(std::string_view name) const { return myAnimator && myAnimator->getBool(name); }

void PlayerController::setAnimBool(std::string_view name, bool value) {
  if (myAnimator) myAnimator->setBool(name, value);
}

void PlayerController::onFrame() {
  if (!GameController::isInputEnabled) return;
  // The booleans are copied before SwitchAnimation changes them, and SwitchAnimation still sees
  // last frame's grounded. On the frame of landing isFalling is therefore still true when
  // PlayMoveSounds looks for it; Falling itself is cleared one frame later.
  CheckAirStatus();
  SwitchAnimation();
  CheckGrounded();
  CheckLadder();
  PlayMoveSounds();
  Flip();
  Climb();
  OneWayPlatformCheck();
}

void PlayerController::onPhysicsStep() {
  if (!GameController::isInputEnabled) return;
  Run();
}

void PlayerController::CheckAirStatus() {
  isJumping = animBool("Jumping");
  isFalling = animBool("Falling");
  isDoubleJumping = animBool("DoubleJump");
  isDoubleFalling = animBool("DoubleFall");
  isClimbing = animBool("Climbing");
}

// Idle is dropped every frame and set again only when the player is grounded and at least one of
// the two jump booleans is off. A jump becomes a fall once vy is below 0; at exactly 0 it still
// counts as a jump.
void PlayerController::SwitchAnimation() {
  float vy = myRigidbody ? myRigidbody->velocity.y : 0;
  setAnimBool("Idle", false);
  if (animBool("Jumping")) {
    if (vy < 0) {
      setAnimBool("Jumping", false);
      setAnimBool("Falling", true);
    }
  } else if (grounded) {
    setAnimBool("Falling", false);
    setAnimBool("Idle", true);
  }
  if (animBool("DoubleJump")) {
    if (vy < 0) {
      setAnimBool("DoubleJump", false);
      setAnimBool("DoubleFall", true);
    }
  } else if (grounded) {
    setAnimBool("DoubleFall", false);
    setAnimBool("Idle", true);
  }
}

void PlayerController::CheckGrounded() {
  host::BoxCollider* feet = myFeet.get();
  if (!feet) {
    grounded = isOneWayPlatform = false;
    return;
  }
  grounded = feet->isTouchingLayers({"Foreground"}) || feet->isTouchingLayers({"Platform"}) ||
             feet->isTouchingLayers({"OneWayPlatform"});
  isOneWayPlatform = feet->isTouchingLayers({"OneWayPlatform"});
}

void PlayerController::CheckLadder() {
  host::BoxCollider* feet = myFeet.get();
  isLadder = feet && feet->isTouchingLayers({"Ladder"});
}

void PlayerController::PlayMoveSounds() {
  constexpr float kClimbStepSeconds = 0.28f;
  if (grounded && !wasGrounded && (isFalling || isDoubleFalling)) sound::playAt(sound::kLand, object());
  wasGrounded = grounded;
  if (isClimbing && (move.y > kClimbStick || move.y < -kClimbStick)) {
    // The timer rests at 0 while he is not climbing, so the first climbing frame sounds at once.
    // Then 0.28 s must run out: with 0.1 s frames it goes 0.18, 0.08, -0.02, and the third frame
    // sounds.
    climbStepTimer -= float(object().world().time().deltaTime);
    if (climbStepTimer <= 0) {
      sound::playAt(sound::kLadderStep, object());
      climbStepTimer = kClimbStepSeconds;
    }
  } else {
    climbStepTimer = 0;
  }
}

void PlayerController::Flip() {
  if (!myRigidbody) return;
  float vx = myRigidbody->velocity.x;
  if (!moving(vx)) return;
  if (vx > kFlipSpeed) object().setLocalEulerAngles({0, 0, 0});
  if (vx < -kFlipSpeed) object().setLocalEulerAngles({0, 180, 0});
}

void PlayerController::Climb() {
  host::Rigidbody* rb = myRigidbody.get();
  if (!rb) return;
  // isClimbing is the boolean from the start of the frame, so this also runs on the frame he
  // leaves the ladder. With climbSpeed 5, a stick at 0.8 gives 4 units/s.
  if (isClimbing) {
    rb->velocity = {rb->velocity.x, move.y * climbSpeed};
    canDoubleJump = false;
  }
  if (isLadder) {
    if (move.y > kClimbStick || move.y < -kClimbStick) {
      setAnimBool("Jumping", false);
      setAnimBool("DoubleJump", false);
      setAnimBool("Climbing", true);
      rb->velocity = {rb->velocity.x, move.y * climbSpeed};
      rb->gravityScale = 0;
    } else if (isJumping || isFalling || isDoubleJumping || isDoubleFalling) {
      // The vertical speed is left alone here, so a jump past a ladder is not stopped in mid-air
      // as the branch below would do.
      setAnimBool("Climbing", false);
    } else {
      // The gravity scale stays as it is, so a player who was climbing hangs on the ladder.
      setAnimBool("Climbing", false);
      rb->velocity = {rb->velocity.x, 0};
    }
  } else {
    setAnimBool("Climbing", false);
    rb->gravityScale = gravityScale;
  }
  // Must follow the branches above, which may have set the scale to 0: with his feet on the ground
  // he has his normal weight even at a ladder.
  if (isLadder && grounded) rb->gravityScale = gravityScale;
}

void PlayerController::OneWayPlatformCheck() {
  host::SceneObject& self = object();
  // The layer is restored before the drop test. The other way round, a drop begun this frame would
  // be undone at once, because a player on a one-way platform also counts as grounded.
  if (grounded && self.layer() != "Player") self.setLayer("Player");
  if (isOneWayPlatform && move.y < kDropStick) {
    self.setLayer("OneWayPlatform");
    invoke("ChangePlayerLayers", changePlayerLayerTime);
  }
}

void PlayerController::ChangePlayerLayers() {
  if (grounded) return;  // the next grounded frame puts the layer back
  if (object().layer() != "Player") object().setLayer("Player");
}

void PlayerController::Run() {
  host::Rigidbody* rb = myRigidbody.get();
  if (!rb) return;
  // Only x is replaced, so jumps, falls and climbing keep their vertical speed. The 0 that Jump
  // writes to x lasts only until here: with runSpeed 8 and the stick at 0.5, x is 4 again.
  rb->velocity = {runSpeed * move.x, rb->velocity.y};
  setAnimBool("Run", moving(rb->velocity.x));
}

void PlayerController::Jump() {
  if (!GameController::isInputEnabled) return;
  host::Rigidbody* rb = myRigidbody.get();
  if (grounded) {
    if (DustJump && JumpPos) DustJump->setPosition(JumpPos->position());
    if (host::Animator* a = JumpDust1::Anim.get()) a->setTrigger("Jump1");
    setAnimBool("Jumping", true);
    if (rb) rb->velocity = {0, jumpSpeed};
    canDoubleJump = true;
    sound::playAt(sound::kJump, object());
  } else if (canDoubleJump) {
    if (DustDoubleJump && JumpPos) DustDoubleJump->setPosition(JumpPos->position());
    if (host::Animator* a = JumpDust2::Anim.get()) a->setTrigger("Jump2");
    setAnimBool("DoubleJump", true);
    canDoubleJump = false;
    sound::playAt(sound::kAirJump, object());
    if (rb) rb->velocity = {0, jumpSpeed};
  }
}

void PlayerController::PressESC() {
  // A scene with a pause menu gives Escape to it.
  if (PauseMenu::inScene) return;
  // These fields are class-wide and outlive the scene. Death switches input off, so without the
  // reset the next scene could begin with a player who does not respond.
  GameController::isBossOn = false;
  GameController::isInputEnabled = true;
  if (GlobalControl* g = GlobalControl::Instance.get()) g->WeaponID = 0;
  // Loads at the end of this frame, like every scene load requested during a frame.
  object().world().loadScene(0);
}

void PlayerController::StartTouch() {
  touchPos = controls.gamePlay().TouchPosition().readValue<host::Vec2>();
  // The touch area's corner is anchored on the touch layout's canvas: where it is now, for
  // the window's present size.
  if (centerPos) deadZoneRT = screenPoint(*centerPos.get());
  const float x = touchPos.x, y = touchPos.y;
  // The comparisons are strict, so a touch on the edge is outside: with the corner at (600, 400),
  // a touch at (300, 200) moves the joystick and one at (600, 200) does not.
  if (!(deadZoneLB.x < x && x < deadZoneRT.x && deadZoneLB.y < y && y < deadZoneRT.y) || !leftJoystick) return;
  if (host::OnScreenStick* stick = leftJoystick->getComponent<host::OnScreenStick>()) stick->floatTo(touchPos);
  else leftJoystick->setPosition({x, y, 0});
}

void PlayerController::EndTouch() {
  if (!leftJoystick) return;
  if (host::OnScreenStick* stick = leftJoystick->getComponent<host::OnScreenStick>()) stick->goHome();
  else leftJoystick->setPosition(joyconLastPos);
}
