/*
 * Looks up the player's health and schedules its own removal in the same start call, then leaves
 * each contact to hurtOnTouch.
 */
#include "traps/hide_spike_box.h"

#include <cmath>

#include "host/content.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "traps/touch_damage.h"
#include "sound/sounds.h"

void HideSpikeBox::visitFields(host::FieldVisitor& v) {
  v.field("destroyTime", destroyTime).atLeast(0).unit("seconds");
  v.field("damage", damage).range(0, 1000).unit("hit points");
}

void HideSpikeBox::onStart() {
  playerHealth = findPlayerHealth(object().world());
  // The countdown runs from creation, so a hit neither shortens nor extends it.
  object().world().destroy(object().handle(), destroyTime);
}

void HideSpikeBox::onTriggerBegin(host::Collider& other) { hurtOnTouch(object(), playerHealth, other, damage, sound::kSpikeHit); }
