#include "traps/spike.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "player/player_health.h"
#include "player/player_shapes.h"

namespace {
host::Handle<PlayerHealth> findPlayerHealth(const host::World& world) {
  host::SceneObject* p = world.findWithTag("Player");
  PlayerHealth* h = p ? p->getComponent<PlayerHealth>() : nullptr;
  return h ? h->handleAs<PlayerHealth>() : host::Handle<PlayerHealth>();
}
}  // namespace

void Spike::visitFields(host::FieldVisitor& v) { v.field("damage", damage); }

void Spike::validate(host::FieldErrors& e) const {
  if (damage < 0 || damage > 1000) e.fail("damage", "must be from 0 to 1000");
}

void Spike::onStart() { playerHealth = findPlayerHealth(object().world()); }

void Spike::onTriggerBegin(host::Collider& other) {
  if (!isPlayerHitBox(other)) return;
  // Spikes made before the player (or kept across his replacement) look him up again.
  if (!playerHealth || &playerHealth->object() != &other.object()) playerHealth = findPlayerHealth(object().world());
  if (PlayerHealth* h = playerHealth.get()) h->DamagePlayer(damage);
}
