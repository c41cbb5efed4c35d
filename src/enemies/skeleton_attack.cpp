/*
 * Times a swing with two chained routines: Attack starts StartAttack, which opens the hit area and
 * then starts disableHitBox to close it.
 */
#include "enemies/skeleton_attack.h"

#include <cmath>

#include "host/collider.h"
#include "host/content.h"
#include "host/render/animator.h"
#include "host/scene_object.h"

void SkeletonAttack::visitFields(host::FieldVisitor& v) {
  v.field("damage", damage).unit("hit points");
  v.field("startTime", startTime).atLeast(0).unit("seconds");
  v.field("time", time).atLeast(0).unit("seconds");
}

void SkeletonAttack::onStart() {
  anim = object().getHandle<host::Animator>();
  _collider2D = object().getHandle<host::PolygonCollider>();
  if (_collider2D) _collider2D->setEnabled(false);  // the window is closed until a swing opens it
}

void SkeletonAttack::Attack() {
  if (anim) anim->setTrigger("Attack");
  startRoutine(StartAttack());
}

host::Routine SkeletonAttack::StartAttack() {
  co_await host::Seconds(startTime);
  if (_collider2D) _collider2D->setEnabled(true);
  startRoutine(disableHitBox());
}

host::Routine SkeletonAttack::disableHitBox() {
  co_await host::Seconds(time);
  // The collider is shared by overlapping swings: with startTime 0.3 and time 0.2, a swing made
  // 0.1 s after another loses its area at 0.5 s, when the first one closes.
  if (_collider2D) _collider2D->setEnabled(false);
}
