/*
 * Answers each beginning contact of the player's hit box with a routine of its own, which waits,
 * triggers the animation and spawns the striking area.
 */
#include "traps/hide_spike.h"

#include "host/content.h"
#include "host/render/animator.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "player/player_shapes.h"

void HideSpike::visitFields(host::FieldVisitor& v) {
  v.field("hideSpikeBox", hideSpikeBox).nonEmpty().doc("the striking area");
}

void HideSpike::onStart() { anim = object().getHandle<host::Animator>(); }

void HideSpike::onTriggerBegin(host::Collider& other) {
  if (isPlayerHitBox(other)) startRoutine(SpikeAttack());
}

host::Routine HideSpike::SpikeAttack() {
  co_await host::Seconds(kStrikeDelay);
  if (anim) anim->setTrigger("Attack");
  // Where the player stands is not checked here; the new area's own contacts decide that.
  if (hideSpikeBox) object().world().instantiate(*hideSpikeBox.def, object().position());
}
