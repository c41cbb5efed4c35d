/*
 * Draws the bottle's amount once at creation; a valid touch adds it to the class-wide health,
 * plays the sound and destroys the object.
 */
#include "items/bottle_hp_obj.h"

#include "host/scene_object.h"
#include "host/world.h"
#include "hud/health_bar.h"
#include "items/loot_attraction.h"
#include "player/player_health.h"
#include "sound/sounds.h"

void BottleHpObj::visitFields(host::FieldVisitor& v) {
  v.field("minHP", minHP);
  v.field("maxHP", maxHP);
}

void BottleHpObj::validate(host::FieldErrors& e) const { validateAmountRange(e, "minHP", minHP, "maxHP", maxHP); }

void BottleHpObj::onCreate() {
  randomHP = drawLootAmount(minHP, maxHP);
  host::SceneObject* player = object().world().findWithTag("Player");
  playerHealth = player ? player->getHandle<PlayerHealth>() : host::Handle<PlayerHealth>();
}

void BottleHpObj::onTriggerBegin(host::Collider& other) {
  // Returning before any change is what leaves the bottle lying at full health. Below it the whole
  // amount is added: 95 of 100 plus 10 stands at 105 until trimmed.
  if (!isLootPickup(*this, other) || HealthBar::HealthCurrent == HealthBar::HealthMax) return;
  HealthBar::HealthCurrent += randomHP;
  sound::playAt(sound::kHealthBottle, object());
  object().world().destroy(objectHandle());
}
