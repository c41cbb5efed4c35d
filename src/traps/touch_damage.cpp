/*
 * Holds the one path by which the hazards cost the player health: find his health component,
 * filter the contact, refresh the handle, play the sound, deal the damage. TouchHazard wires this
 * path to its events and supplies its subclass's sound.
 */
#include "traps/touch_damage.h"

#include "host/collider.h"
#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "player/player_health.h"
#include "player/player_shapes.h"
#include "sound/sounds.h"

host::Handle<PlayerHealth> findPlayerHealth(const host::World& world) {
  host::SceneObject* p = world.findWithTag("Player");
  PlayerHealth* h = p ? p->getComponent<PlayerHealth>() : nullptr;
  return h ? h->handleAs<PlayerHealth>() : host::Handle<PlayerHealth>();
}

void hurtOnTouch(const host::SceneObject& self, host::Handle<PlayerHealth>& playerHealth, host::Collider& other,
                 int damage, std::string_view hitSound) {
  if (!isPlayerHitBox(other)) return;
  // Comparing the owners' addresses also catches a handle that is still alive but belongs to
  // another object than the one touched.
  if (!playerHealth || &playerHealth->object() != &other.object()) playerHealth = findPlayerHealth(self.world());
  if (PlayerHealth* h = playerHealth.get()) {
    if (!hitSound.empty()) sound::playAt(hitSound, self);
    h->DamagePlayer(damage);
  }
}

void TouchHazard::visitFields(host::FieldVisitor& v) { v.field("damage", damage).range(0, 1000).unit("hit points"); }

void TouchHazard::onStart() { playerHealth = findPlayerHealth(object().world()); }

void TouchHazard::onTriggerBegin(host::Collider& other) { hurtOnTouch(object(), playerHealth, other, damage, hitSound()); }
