/*
 * Sets its body's velocity once, at creation, toward the player known to GameController, and
 * passes damage to his health on each contact with his hit box.
 */
#include "enemies/red_ball.h"

#include <cmath>

#include "host/content.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "player/player_health.h"
#include "player/player_shapes.h"
#include "run/game_controller.h"

void RedBall::visitFields(host::FieldVisitor& v) {
  v.field("damage", damage).atLeast(0).unit("hit points");
  v.field("speed", speed).unit("units/s");
}

void RedBall::onCreate() {
  rg2d = object().getHandle<host::Rigidbody>();
  host::Rigidbody* rb = rg2d.get();
  host::SceneObject* target = GameController::playerTransform.get();
  if (!rb || !target) return;
  host::Vec2 d = (target->position() - object().position()).xy();
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Scales the offset to length `speed`: offset (3, 4) with speed 10 gives (6, 8). A zero offset
  // would divide by zero, so the velocity is left as it was.
  if (len > 0) rb->velocity = d * (speed / len);
}

void RedBall::onTriggerBegin(host::Collider& other) {
  if (!isPlayerHitBox(other)) return;
  if (auto* h = dynamic_cast<PlayerHealth*>(GameController::playerHealth.get())) h->DamagePlayer(damage);
}
