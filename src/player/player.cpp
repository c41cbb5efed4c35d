/*
 * Moves an object straight from input: the Move callbacks keep the latest value in move, and the
 * physics step multiplies it by speed and writes it over the body's whole velocity.
 */
#include "player/player.h"

#include <cmath>

#include "host/content.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"

Player::Player() = default;
Player::~Player() = default;

void Player::visitFields(host::FieldVisitor& v) {
  v.field("rb2d", rb2d);
  v.field("speed", speed).unit("units/s");
}

void Player::onCreate() {
  controls.bind(*this)
      .onPerformed(&GamePlayActions::Move, [this](const host::InputCallbackContext& c) { move = c.readValue<host::Vec2>(); })
      .onCancelled(&GamePlayActions::Move, [this] { move = {}; });
}

void Player::onPhysicsStep() {
  host::SceneObject* body = rb2d ? rb2d.get() : &object();
  // Without a Rigidbody nothing moves.
  if (host::Rigidbody* rb = body->getComponent<host::Rigidbody>()) rb->velocity = move * speed;
}
