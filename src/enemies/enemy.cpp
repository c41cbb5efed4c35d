/*
 * Carries the health, hit feedback and death shared by the enemy kinds. TakeDamage only lowers
 * health and plays the feedback; enemyFrame later sees health at 0 or less and settles the death,
 * so several hits between two frames still make one death. enemyStart must run first, since it
 * finds the handles and records the maxHP and colour that the other methods rely on.
 */
#include "enemies/enemy.h"
#include "run/run_stats.h"

#include <cmath>

#include "enemies/damage_number.h"
#include "host/collider.h"
#include "host/content.h"
#include "host/random.h"
#include "host/render/animator.h"
#include "host/render/sprite_renderer.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "hud/camera_shake.h"
#include "player/player_health.h"
#include "player/player_shapes.h"
#include "sound/sounds.h"

void Enemy::visitFields(host::FieldVisitor& v) {
  v.field("damage", damage).unit("hit points");
  v.field("health", health).unit("hit points");
  v.field("flashTime", flashTime).atLeast(0).unit("seconds");
  v.field("bloodEffect", bloodEffect).nonEmpty();
  v.field("floatPoints", floatPoints).nonEmpty().doc("the damage-number template");
  v.field("itemDrop", itemDrop).nonEmpty().doc("drop templates");
  v.field("coinUpSpeed", coinUpSpeed).unit("units/s");
}

// The name in this table must match the one FlashColor gives to invoke, or the sprite would stay
// red.
bool Enemy::callOperation(std::string_view name) {
  static const host::Operation<Enemy> ops[] = {{"ResetColor", &Enemy::ResetColor}};
  return host::callNamed(this, ops, name);
}

void Enemy::enemyStart() {
  host::SceneObject& self = object();
  host::World& world = self.world();
  // Any change to the tuned health has to come before this, as BatBossHolder's does in onCreate; a
  // later one would skew isHalfLife.
  maxHP = float(health);
  bloodEffectList.clear();
  if (host::SceneObject* p = world.findWithTag("Player")) playerHealth = p->getHandle<PlayerHealth>();
  anim = self.getHandle<host::Animator>();
  sr = self.getHandle<host::SpriteRenderer>();
  if (sr) originalColor = sr->colorValue();
  if (host::SceneObject* m = world.findWithTag("CameraShakeManager")) camShake = m->getHandle<CameraShake>();
}

void Enemy::TakeDamage(int damage) {
  host::SceneObject& self = object();
  host::World& world = self.world();
  showDamageNumber(floatPoints, self, damage);
  if (bloodEffect) {
    host::SceneObject* blood = world.instantiate(*bloodEffect.def, self.position());
    temp = blood ? blood->handle() : host::ObjectHandle();
    bloodEffectList.push_back(temp);
  }
  if (camShake) camShake->RandomShake();
  FlashColor(flashTime);
  health -= damage;
  sound::playAt(isBoss() ? sound::kBossHit : sound::kEnemyHit, self);
}

// Strictly below half: with maxHP 10, a health of 5 does not count and 4 does. The cast keeps the
// division from dropping its fraction.
bool Enemy::isHalfLife() const { return float(health) / maxHP < 0.5f; }

void Enemy::FlashColor(float seconds) {
  if (sr) sr->setColor({1, 0, 0, 1});
  invoke("ResetColor", seconds);
}

void Enemy::ResetColor() {
  if (sr) sr->setColor(originalColor);
}

void Enemy::onTriggerBegin(host::Collider& other) {
  if (isPlayerHitBox(other) && playerHealth) playerHealth->DamagePlayer(damage);
}

void Enemy::enemyFrame() {
  if (health > 0) return;
  host::SceneObject& self = object();
  // Health stays at 0 or less after death, so without this check another call before the removal
  // would count, sound and drop again.
  if (self.destroyPending()) return;
  host::World& world = self.world();
  ++RunStats::enemiesDefeated;
  sound::playAt(isBoss() ? sound::kBossDeath : sound::kEnemyDeath, self);
  if (!itemDrop.empty()) {
    // One entry is picked per death; if the picked entry is empty, nothing drops.
    const host::TemplateRef& pick = itemDrop[size_t(host::Random::Range(0, int(itemDrop.size())))];
    if (pick)
      if (host::SceneObject* drop = world.instantiate(*pick.def, self.position()))
        if (auto* body = drop->getComponent<host::Rigidbody>()) body->velocity = {0, coinUpSpeed};
  }
  world.destroy(self.handle());
}
