#include "combat/explosion_hit.h"

#include "enemies/enemy.h"
#include "host/collider.h"
#include "host/scene_object.h"
#include "player/player_health.h"
#include "player/player_shapes.h"

void explosionHit(host::Collider& other, int damage, const host::Handle<PlayerHealth>& playerHealth) {
  if (other.object().compareTag("Enemy"))
    if (Enemy* e = other.object().getComponent<Enemy>()) e->TakeDamage(damage);
  if (isPlayerHitBox(other))
    if (PlayerHealth* h = playerHealth.get()) h->DamagePlayer(damage);
}
