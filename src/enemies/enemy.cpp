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
  v.field("damage", damage);
  v.field("health", health);
  v.field("flashTime", flashTime);
  v.field("bloodEffect", bloodEffect);
  v.field("floatPoints", floatPoints);
  v.field("itemDrop", itemDrop);
  v.field("coinUpSpeed", coinUpSpeed);
}

void Enemy::validate(host::FieldErrors& e) const {
  if (!(flashTime >= 0) || !std::isfinite(flashTime)) e.fail("flashTime", "must be a finite number of seconds, 0 or more");
  if (!std::isfinite(coinUpSpeed)) e.fail("coinUpSpeed", "must be a finite number of units per second");
  if (!bloodEffect) e.fail("bloodEffect", "needs a blood-effect template");
  if (!floatPoints) e.fail("floatPoints", "needs a damage-number template");
  if (itemDrop.empty()) e.fail("itemDrop", "needs at least one drop template");
}

bool Enemy::callOperation(std::string_view name) {
  static const host::Operation<Enemy> ops[] = {{"ResetColor", &Enemy::ResetColor}};
  return host::callNamed(this, ops, name);
}

void Enemy::enemyStart() {
  host::SceneObject& self = object();
  host::World& world = self.world();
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
  if (self.destroyPending()) return;
  host::World& world = self.world();
  ++RunStats::enemiesDefeated;
  sound::playAt(isBoss() ? sound::kBossDeath : sound::kEnemyDeath, self);
  if (!itemDrop.empty()) {
    const host::TemplateRef& pick = itemDrop[size_t(host::Random::Range(0, int(itemDrop.size())))];
    if (pick)
      if (host::SceneObject* drop = world.instantiate(*pick.def, self.position()))
        if (auto* body = drop->getComponent<host::Rigidbody>()) body->velocity = {0, coinUpSpeed};
  }
  world.destroy(self.handle());
}
