/*
 * Switches each frame between two states by the flat distance to the player. Within attackDistance
 * it is held at stopPos and swings through SkeletonAttack; otherwise it walks toward its current
 * mark and records stopPos for the next stand. The pause and the turn at a mark are handled after
 * either state. Without a player only enemyFrame runs.
 */
#include "enemies/enemy_skeleton.h"

#include <cmath>

#include "enemies/enemy_motion.h"
#include "enemies/skeleton_attack.h"
#include "host/collider.h"
#include "host/content.h"
#include "host/render/animator.h"
#include "host/scene_object.h"
#include "host/world.h"

namespace {
constexpr host::Vec3 kFaceRight{0, 0, 0};
constexpr host::Vec3 kFaceLeft{0, -180, 0};

// Leaves out z, so a difference in depth never keeps the player out of reach.
float distance2D(host::Vec3 a, host::Vec3 b) { return std::sqrt(host::sqrMagnitude((a - b).xy())); }

}  // namespace

void EnemySkeleton::visitFields(host::FieldVisitor& v) {
  Enemy::visitFields(v);
  v.field("speed", speed).atLeast(0).unit("units/s");
  v.field("waitTimeInput", waitTimeInput).unit("seconds");
  v.field("attackDistance", attackDistance).atLeast(0).unit("world units");
  v.field("attackCDTimeInput", attackCDTimeInput).unit("seconds");
  v.field("moveSpots", moveSpotPaths).required().check<twoMarksFault>(kTwoMarksForm);
}

void EnemySkeleton::onStart() {
  enemyStart();
  host::SceneObject& self = object();
  moveSpots = resolveMarks(self, moveSpotPaths);
  waitTime = waitTimeInput;
  attackCDTime = attackCDTimeInput;
  playerTransform = findPlayer(self);
  stopPos = self.position();
  sa = self.getHandle<SkeletonAttack>();
  flag = true;
  _collider2D = self.getHandle<host::PolygonCollider>();
}

bool EnemySkeleton::GetPlayerDirection() const { return object().position().x < playerTransform->position().x; }

void EnemySkeleton::onFrame() {
  enemyFrame();
  host::SceneObject& self = object();
  host::SceneObject* player = playerTransform.get();
  if (!player) return;
  const float dt = float(self.world().time().deltaTime);
  // An index past the list or a mark that is gone gives null; the walk and the pause are then
  // skipped.
  host::SceneObject* mark = size_t(i) < moveSpots.size() ? moveSpots[size_t(i)].get() : nullptr;

  if (distance2D(self.position(), player->position()) < attackDistance) {
    if (flag) {
      if (sa) sa->Attack();
      flag = false;
    }
    // The cooldown runs down only in near frames and keeps its remainder when the player leaves,
    // while `flag` grants the swing on arrival regardless of it.
    if (attackCDTime <= 0) {
      if (sa) sa->Attack();
      attackCDTime = attackCDTimeInput;
    } else {
      attackCDTime -= dt;
    }
    self.setPosition(stopPos);
    self.setLocalEulerAngles(GetPlayerDirection() ? kFaceRight : kFaceLeft);
    // A "Walk" fired in the last walking frame would otherwise wait in the animator and
    // play the walk while it stands here between swings.
    if (anim) anim->resetTrigger("Walk");
  } else {
    // A swing's routine may have opened the hit area just before the player left, so walking
    // closes it again.
    if (_collider2D) _collider2D->setEnabled(false);
    if (anim) anim->setTrigger("Walk");
    if (mark) {
      self.setLocalEulerAngles(self.position().x < mark->position().x ? kFaceRight : kFaceLeft);
      moveToward(self, mark->position(), speed);
    }
    stopPos = self.position();
    flag = true;
  }

  if (!mark || distance2D(self.position(), mark->position()) >= kPatrolArrive) return;
  if (waitTime <= 0) {
    self.setLocalEulerAngles(movingRight ? kFaceLeft : kFaceRight);
    movingRight = !movingRight;
    // Only marks 0 and 1 are walked between, even when more are listed.
    i = i == 0 ? 1 : 0;
    waitTime = waitTimeInput;
  } else {
    waitTime -= dt;
  }
}
