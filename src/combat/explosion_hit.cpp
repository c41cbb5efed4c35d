/*
 * Deals a blast's damage to enemies and the player, and gives the blast object its limited life.
 * onStart looks up the player's health once and schedules the removal; each trigger entry then
 * goes through explosionHit with that handle.
 */
#include "combat/explosion_hit.h"

#include "enemies/enemy.h"
#include "host/collider.h"
#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "player/player_health.h"
#include "player/player_shapes.h"
#include "sound/sounds.h"

void explosionHit(host::Collider& other, int damage, const host::Handle<PlayerHealth>& playerHealth) {
  if (other.object().compareTag("Enemy"))
    if (Enemy* e = other.object().getComponent<Enemy>()) e->TakeDamage(damage);
  // The test is on the collider, not its object, so the player's other shapes entering the blast
  // do not add further hits.
  if (isPlayerHitBox(other))
    if (PlayerHealth* h = playerHealth.get()) h->DamagePlayer(damage);
}

void Explosion::visitFields(host::FieldVisitor& v) {
  // The default of 0 fails this rule, so each blast must be given a duration of its own.
  v.field("destroyTime", destroyTime).above(0).required().unit("seconds");
  v.field("damage", damage).atLeast(0).unit("hit points");
}

void Explosion::onStart() {
  host::World& w = object().world();
  host::SceneObject* p = w.findWithTag("Player");
  // With no player the handle is empty and the blast still hurts enemies.
  playerHealth = p ? p->getHandle<PlayerHealth>() : host::Handle<PlayerHealth>();
  w.destroy(objectHandle(), destroyTime);
  sound::playAt(sound::kExplosion, object());
}

void Explosion::onTriggerBegin(host::Collider& other) { explosionHit(other, damage, playerHealth); }
