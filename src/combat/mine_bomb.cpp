/*
 * Launches the mine at start, then waits for a trigger contact. An arming touch starts the routine
 * Attack, which waits and then starts EnableHitBox, which waits again and sets off the blast. The
 * removal is booked at the touch and runs beside this chain rather than after it.
 */
#include "combat/mine_bomb.h"

#include "combat/bomb.h"
#include "host/content.h"
#include "host/collider.h"
#include "host/render/animator.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "player/player_shapes.h"
#include "sound/sounds.h"

void MineBomb::visitFields(host::FieldVisitor& v) {
  v.field("upSpeed", upSpeed).unit("units/s");
  v.field("rightSpeed", rightSpeed).unit("units/s");
  v.field("ignitionTime", ignitionTime).atLeast(0).unit("seconds");
  v.field("beforeHitBoxTime", beforeHitBoxTime).atLeast(0).unit("seconds");
  v.field("explosion", explosion).nonEmpty().doc("the explosion template");
  v.field("destroyTime", destroyTime).unit("seconds");
}

void MineBomb::onCreate() { rb2d = object().getHandle<host::Rigidbody>(); }

void MineBomb::onStart() {
  if (host::Rigidbody* rb = rb2d.get()) rb->velocity = throwVelocity(object(), upSpeed, rightSpeed);
  anim = object().getHandle<host::Animator>();
  camShake = findCameraShake(object().world());
}

void MineBomb::onTriggerBegin(host::Collider& other) {
  const bool player = isPlayerBody(other);
  if (!other.object().compareTag("Enemy") && !player) return;
  // With steps at 0 or 1 the player's touch is dropped, from 2 on it arms; an enemy's touch arms
  // at any count.
  if (player && steps <= 1) return;  // made inside him: he has not left it yet
  sound::playAt(sound::kMineArm, object());
  startRoutine(Attack());
  // The delay counts from the touch, not from the blast. With ignitionTime 1 and beforeHitBoxTime
  // 0.5 the blast is due after 1.5 seconds, so a destroyTime of 1 removes the mine unexploded.
  object().world().destroy(objectHandle(), destroyTime);
}

host::Routine MineBomb::Attack() {
  co_await host::Seconds{ignitionTime};
  if (host::Animator* a = anim.get()) a->setTrigger("Attack");
  startRoutine(EnableHitBox());
}

host::Routine MineBomb::EnableHitBox() {
  co_await host::Seconds{beforeHitBoxTime};
  explodeAt(object(), explosion, camShake);
}
