/*
 * Holds the loot rules that need no template: the draw, the pull toward the player and the test
 * for a valid contact.
 */
#include "items/loot_attraction.h"

#include <cmath>
#include <string>

#include "host/content.h"
#include "host/random.h"
#include "host/rigidbody.h"
#include "player/player_shapes.h"
#include "run/game_controller.h"

int drawLootAmount(int low, int high) {
  // Range gives its lower bound for an empty range, which covers equal bounds.
  return host::Random::Range(low, high);
}

void followPlayer(host::SceneObject& self, host::Rigidbody* body, float autoPickDistance, float speed) {
  host::SceneObject* player = GameController::playerTransform.get();
  if (!player) return;
  host::Vec2 toPlayer = player->position().xy() - self.position().xy();
  float distance = std::sqrt(host::sqrMagnitude(toPlayer));
  // The comparison is strict, so a distance of 0 switches the pull off.
  if (distance < autoPickDistance) {
    if (body) {
      body->bodyType = "kinematic";
      body->velocity = {};  // a kinematic body would keep drifting by what it had while falling
    }
    // This guards the division below. At distance 2, speed 5 and a frame of 0.02 s the step is
    // 0.1, so the offset is scaled by 0.05; z is kept.
    if (distance > 0) {
      float step = speed * float(self.world().time().deltaTime);
      host::Vec2 move = toPlayer * (step / distance);
      host::Vec3 p = self.position();
      self.setPosition({p.x + move.x, p.y + move.y, p.z});
    }
  } else if (body) {
    body->bodyType = "dynamic";
  }
}

bool isLootPickup(const host::Component& self, const host::Collider& other) {
  // Removal waits for the end of the frame, so without the second test another contact could pay
  // twice.
  return isPlayerBody(other) && !self.object().destroyPending();
}

// Equal bounds pass, since the draw then gives that bound: 3 and 3 always yield 3.
void validateAmountRange(host::FieldErrors& e, const char* lowName, int low, const char* highName, int high) {
  if (high < low) e.fail(highName, std::string("must not be below ") + lowName + " (" + std::to_string(low) + ")");
}
