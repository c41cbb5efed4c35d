#include "enemies/boss_health.h"

#include "run/run_stats.h"

#include <cmath>

#include "enemies/damage_number.h"
#include "host/content.h"
#include "host/render/animator.h"
#include "host/render/sprite_renderer.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "sound/sounds.h"

void BossHealth::visitFields(host::FieldVisitor& v) {
  v.field("health", health);
  v.field("flashTime", flashTime);
  v.field("flashColor", flashColor);
  v.field("floatPoint", floatPoint);
}

void BossHealth::validate(host::FieldErrors& e) const {
  if (!(flashTime >= 0) || !std::isfinite(flashTime)) e.fail("flashTime", "must be a finite number of seconds, 0 or more");
  host::checkColorField(e, "flashColor", flashColor);
  if (!floatPoint) e.fail("floatPoint", "needs a damage-number template");
}

bool BossHealth::callOperation(std::string_view name) {
  static const host::Operation<BossHealth> ops[] = {{"ResetColor", &BossHealth::ResetColor}};
  return host::callNamed(this, ops, name);
}

void BossHealth::onStart() {
  sr = object().getHandle<host::SpriteRenderer>();
  anim = object().getHandle<host::Animator>();
  if (sr) originalColor = sr->colorValue();
}

void BossHealth::TakeDamage(int damage) {
  if (stopUpate) return;
  host::SceneObject& self = object();
  host::World& world = self.world();
  showDamageNumber(floatPoint, self, damage);
  health -= damage;
  if (sr) sr->setColor(host::Color::fromList(flashColor));
  invoke("ResetColor", flashTime);
  sound::playAt(health <= 0 ? sound::kBossDeath : sound::kBossHit, self);
  if (health <= 0) {
    ++RunStats::enemiesDefeated;
    world.destroy(self.handle());
    health = 0;
  }
}

void BossHealth::ResetColor() {
  if (sr) sr->setColor(originalColor);
}

void BossHealth::onFrame() {
  if (!stopUpate && health <= 0) stopUpate = true;
}
