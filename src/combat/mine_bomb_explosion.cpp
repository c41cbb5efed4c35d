/*
 * Looks up the player's health at start and books the blast's own removal, then hands each
 * collider that enters, with the damage and that health handle, to explosionHit.
 */
#include "combat/mine_bomb_explosion.h"

#include "combat/explosion_hit.h"
#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "player/player_health.h"

void MineBombExplosion::visitFields(host::FieldVisitor& v) {
  v.field("destroyTime", destroyTime);
  v.field("damage", damage);
}

void MineBombExplosion::validate(host::FieldErrors& e) const {
  // Zero is refused along with negatives because onStart passes the value on as the removal delay.
  // A damage of 0 is accepted.
  if (destroyTime <= 0) e.fail("destroyTime", "a blast must last a positive number of seconds");
  if (damage < 0) e.fail("damage", "must not be negative");
}

void MineBombExplosion::onStart() {
  host::World& w = object().world();
  host::SceneObject* p = w.findWithTag("Player");
  playerHealth = p ? p->getHandle<PlayerHealth>() : host::Handle<PlayerHealth>();
  w.destroy(objectHandle(), destroyTime);
}

void MineBombExplosion::onTriggerBegin(host::Collider& other) { explosionHit(other, damage, playerHealth); }
