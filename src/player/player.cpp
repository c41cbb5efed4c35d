#include "player/player.h"

#include <cmath>

#include "host/content.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "player/player_input_actions.h"

Player::Player() = default;
Player::~Player() = default;

void Player::visitFields(host::FieldVisitor& v) {
  v.field("rb2d", rb2d);
  v.field("speed", speed).unit("units/s");
}

void Player::onCreate() {
  playerInput = std::make_unique<PlayerInputActions>();
  GamePlayActions gamePlay = playerInput->GamePlay();
  gamePlay.Move().performed.add([this](const host::InputCallbackContext& c) { move = c.readValue<host::Vec2>(); });
  gamePlay.Move().cancelled.add([this](const host::InputCallbackContext&) { move = {}; });
}

void Player::onActivate() {
  if (playerInput) playerInput->GamePlay().Enable();
}

void Player::onDeactivate() {
  if (playerInput) playerInput->GamePlay().Disable();
}

void Player::onPhysicsStep() {
  host::SceneObject* body = rb2d ? rb2d.get() : &object();
  if (host::Rigidbody* rb = body->getComponent<host::Rigidbody>()) rb->velocity = move * speed;
}
