#include "enemies/enemy_bat.h"

#include <cmath>

#include "enemies/enemy_motion.h"
#include "host/content.h"
#include "host/random.h"
#include "host/scene_object.h"
#include "host/world.h"

void EnemyBat::visitFields(host::FieldVisitor& v) {
  Enemy::visitFields(v);
  v.field("speed", speed);
  v.field("startWaitTime", startWaitTime);
  v.field("moveSpot", moveSpot);
  v.field("leftDownPos", leftDownPos);
  v.field("rightUpPos", rightUpPos);
}

void EnemyBat::validate(host::FieldErrors& e) const {
  Enemy::validate(e);
  if (!(speed >= 0) || !std::isfinite(speed)) e.fail("speed", "must be a finite number of units per second, 0 or more");
  if (!(startWaitTime >= 0) || !std::isfinite(startWaitTime)) e.fail("startWaitTime", "must be a finite number of seconds, 0 or more");
  if (moveSpot.path.empty()) e.fail("moveSpot", "needs the mark the bat flies to");
  if (leftDownPos.path.empty()) e.fail("leftDownPos", "needs the lower-left corner mark");
  if (rightUpPos.path.empty()) e.fail("rightUpPos", "needs the upper-right corner mark");
}

void EnemyBat::onStart() {
  enemyStart();
  waitTime = startWaitTime;
  if (host::SceneObject* spot = moveSpot.get()) {
    host::Vec2 p = GetRandomPos();
    spot->setPosition({p.x, p.y, spot->position().z});
  }
}

host::Vec2 EnemyBat::GetRandomPos() {
  host::Vec3 lo = leftDownPos ? leftDownPos->position() : object().position();
  host::Vec3 hi = rightUpPos ? rightUpPos->position() : object().position();
  float x = host::Random::Range(lo.x, hi.x);
  float y = host::Random::Range(lo.y, hi.y);
  return {x, y};
}

void EnemyBat::onFrame() {
  enemyFrame();
  host::SceneObject* spot = moveSpot.get();
  if (!spot) return;
  host::SceneObject& self = object();
  moveToward(self, spot->position(), speed);
  if (host::sqrMagnitude((spot->position() - self.position()).xy()) >= 0.2f * 0.2f) return;
  if (waitTime <= 0) {
    host::Vec2 p = GetRandomPos();
    spot->setPosition({p.x, p.y, spot->position().z});
    waitTime = startWaitTime;
  } else {
    waitTime -= float(self.world().time().deltaTime);
  }
}
