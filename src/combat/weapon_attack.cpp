/*
 * Runs a melee swing as a timed window on the weapon's polygon collider: Attack opens it, the
 * routine disableHitBox closes it, and onTriggerBegin deals the damage. Attack may come before
 * onStart, so either of them can fill the handles.
 */
#include "combat/weapon_attack.h"

#include <cmath>

#include "enemies/boss_health.h"
#include "enemies/enemy.h"
#include "host/collider.h"
#include "host/content.h"
#include "host/render/animator.h"
#include "host/scene_object.h"
#include "sound/sounds.h"

void WeaponAttack::visitFields(host::FieldVisitor& v) {
  v.field("hitBoxTime", hitBoxTime).atLeast(0).unit("seconds");
  v.field("damage", damage).atLeast(0).unit("hit points");
  v.field("hitBoxAtStart", hitBoxAtStart);
  v.field("swingSound", swingSound).nonEmpty().doc("a sound effect of audio/sfx/");
}

bool WeaponAttack::callOperation(std::string_view name) {
  static const host::Operation<WeaponAttack> ops[] = {{"Attack", &WeaponAttack::Attack}};
  return host::callNamed(this, ops, name);
}

void WeaponAttack::findParts() {
  anim = object().getHandle<host::Animator>();
  hitBox = object().getHandle<host::PolygonCollider>();
}

void WeaponAttack::onStart() {
  findParts();
  // After an early swing the box is left alone; applying a false hitBoxAtStart now would close the
  // window that Attack has just opened.
  if (host::PolygonCollider* box = hitBox.get())
    if (!swung) box->setEnabled(hitBoxAtStart);
}

bool WeaponAttack::hitBoxOn() const {
  const host::PolygonCollider* box = hitBox.get();
  return box && box->enabled();
}

void WeaponAttack::Attack() {
  // The slot may swing in the very frame the weapon was made, before its start.
  if (!hitBox) findParts();
  swung = true;
  if (host::PolygonCollider* box = hitBox.get()) box->setEnabled(true);
  if (host::Animator* a = anim.get()) a->setTrigger("Attack");
  sound::playAt(swingSound, object());
  startRoutine(disableHitBox());
}

host::Routine WeaponAttack::disableHitBox() {
  // With hitBoxTime 0.25 and swings at 0 and 0.1 seconds, the first routine closes the box at
  // 0.25, leaving the second swing 0.15 seconds; the second routine finds it already off at 0.35.
  co_await host::Seconds(hitBoxTime);
  if (host::PolygonCollider* box = hitBox.get()) box->setEnabled(false);
}

void WeaponAttack::onTriggerBegin(host::Collider& other) {
  host::SceneObject& o = other.object();
  // The tag alone is not enough: an object tagged "Enemy" or "Boss" without the matching health
  // component takes no damage.
  if (o.compareTag("Enemy"))
    if (Enemy* e = o.getComponent<Enemy>()) e->TakeDamage(damage);
  if (o.compareTag("Boss"))
    if (BossHealth* b = o.getComponent<BossHealth>()) b->TakeDamage(damage);
}
