/*
 * Pushes an enemy sideways on contact and, after a wait, restores its velocity and makes it
 * kinematic. onTriggerBegin saves the velocity, changes the body and applies the impulse; the
 * KnockBackEnemy routine then undoes part of that. The two share enemySpeed, a single slot that
 * the next contact overwrites.
 */
#include "combat/knock_back.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "host/collider.h"
#include "host/content.h"
#include "host/log.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"

namespace {

std::string vecText(host::Vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", double(v.x), double(v.y));
  return buf;
}

}  // namespace

void KnockBack::visitFields(host::FieldVisitor& v) {
  v.field("thrust", thrust);
  v.field("knockTime", knockTime).atLeast(0).unit("seconds");
}

void KnockBack::onTriggerBegin(host::Collider& other) {
  host::SceneObject& enemy = other.object();
  if (!enemy.compareTag("Enemy")) return;
  host::Rigidbody* body = enemy.getComponent<host::Rigidbody>();
  if (!body) return;
  // Saved before the impulse, or the routine would give back the pushed velocity.
  enemySpeed = body->velocity;
  body->gravityScale = 0;
  body->bodyType = "dynamic";
  host::Vec2 d = (enemy.position() - object().position()).xy();
  float len = std::sqrt(host::sqrMagnitude(d));
  // With thrust 4 and an offset of (3, 4), len is 5 and d becomes (2.4, 3.2), so the impulse is
  // (2.4, 0). An enemy straight above gets none, and a zero offset avoids the division.
  d = len > 0 ? d * (thrust / len) : host::Vec2{};
  body->addImpulse({d.x, 0});
  host::Log::write("enemy.velocity: " + vecText(body->velocity));
  host::Log::write("difference: " + vecText(d));
  startRoutine(KnockBackEnemy(body->handleAs<host::Rigidbody>()));
}

host::Routine KnockBack::KnockBackEnemy(host::Handle<host::Rigidbody> body) {
  co_await host::Seconds(knockTime);
  // The enemy may be destroyed during the wait, so its body is looked up again through the handle.
  if (host::Rigidbody* b = body.get()) {
    b->velocity = enemySpeed;
    b->bodyType = "kinematic";
  }
}
