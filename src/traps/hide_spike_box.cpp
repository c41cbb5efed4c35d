#include "traps/hide_spike_box.h"

#include <cmath>

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "traps/touch_damage.h"
#include "sound/sounds.h"

void HideSpikeBox::visitFields(host::FieldVisitor& v) {
  v.field("destroyTime", destroyTime);
  v.field("damage", damage);
}

void HideSpikeBox::validate(host::FieldErrors& e) const {
  if (!(destroyTime >= 0) || !std::isfinite(destroyTime)) e.fail("destroyTime", "must be a finite number of seconds, 0 or more");
  validateTouchDamage(e, damage);
}

void HideSpikeBox::onStart() {
  playerHealth = findPlayerHealth(object().world());
  object().world().destroy(object().handle(), destroyTime);
}

void HideSpikeBox::onTriggerBegin(host::Collider& other) { hurtOnTouch(object(), playerHealth, other, damage, sound::kSpikeHit); }
