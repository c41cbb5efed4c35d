/*
 * Takes hits for a boss that is not built on Enemy: TakeDamage shows the number, lowers health,
 * starts the flash and, at 0 or less, destroys the object in the same call. The flash ends when
 * the delayed call to ResetColor restores the colour saved by onStart.
 */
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
  v.field("flashTime", flashTime).atLeast(0).unit("seconds");
  v.field("flashColor", flashColor).check<host::colorFault>(host::kColorForm);
  v.field("floatPoint", floatPoint).nonEmpty().doc("the damage-number template");
}

bool BossHealth::callOperation(std::string_view name) {
  static const host::Operation<BossHealth> ops[] = {{"ResetColor", &BossHealth::ResetColor}};
  return host::callNamed(this, ops, name);
}

void BossHealth::onStart() {
  sr = object().getHandle<host::SpriteRenderer>();
  anim = object().getHandle<host::Animator>();
  // Read once, before any flash; reading it at each hit could save the flash colour when two hits
  // come close together.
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
    // An overshoot is not kept: 3 health less 5 damage gives -2, stored as 0.
    health = 0;
  }
}

void BossHealth::ResetColor() {
  if (sr) sr->setColor(originalColor);
}

void BossHealth::onFrame() {
  if (!stopUpate && health <= 0) stopUpate = true;
}
