/*
 * Draws the bottle's amount once at creation; a valid touch adds it to the class-wide magic, plays
 * the sound and destroys the object.
 */
#include "items/bottle_mp_obj.h"

#include "host/scene_object.h"
#include "host/world.h"
#include "hud/magic_bar.h"
#include "items/loot_attraction.h"
#include "sound/sounds.h"

void BottleMpObj::visitFields(host::FieldVisitor& v) {
  v.field("minMP", minMP);
  v.field("maxMP", maxMP);
}

void BottleMpObj::validate(host::FieldErrors& e) const { validateAmountRange(e, "minMP", minMP, "maxMP", maxMP); }

void BottleMpObj::onCreate() { randomMP = drawLootAmount(minMP, maxMP); }

void BottleMpObj::onTriggerBegin(host::Collider& other) {
  if (!isLootPickup(*this, other)) return;
  // Not compared with the maximum: 5 of 6 plus 3 stands at 8 until trimmed.
  MagicBar::magicCurrent += randomMP;
  sound::playAt(sound::kMagicBottle, object());
  object().world().destroy(objectHandle());
}
