/*
 * Sets a boomerang flying and leaves each frame of the flight to projectile::boomerangFrame.
 * onStart stores the body, the player and the launch velocity, and onFrame passes them on every
 * time. Hits go through projectile::hurtEnemy and do not alter the flight.
 */
#include "combat/boomerang.h"

#include <cmath>

#include "combat/projectile_hits.h"
#include "host/collider.h"
#include "host/content.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "sound/sounds.h"

void Boomerang::visitFields(host::FieldVisitor& v) {
  v.field("speed", speed).unit("units/s");
  v.field("damage", damage).atLeast(0).unit("hit points");
  v.field("rotateSpeed", rotateSpeed).unit("degrees per frame");
  v.field("rb2d", rb2d);
  v.field("tuning", tuning).doc("a share from 0 to 1");
}

void Boomerang::onStart() {
  host::SceneObject& self = object();
  body = projectile::bodyOf(self, rb2d);
  // Kept after the launch because it is also the braking rate: from 8 units/s the boomerang is at
  // 0 after one second and at -8 after two.
  startSpeed = projectile::worldAxis(self, {1, 0, 0}) * speed;
  if (host::Rigidbody* b = body.get()) b->velocity = startSpeed;
  host::SceneObject* p = self.world().findWithTag("Player");
  player = p ? p->handle() : host::ObjectHandle();
  sound::playAt(sound::kBoomerangThrow, self);
}

void Boomerang::onFrame() {
  host::SceneObject* p = player.get();
  // Without a player the whole step is skipped, spin, braking and catch included.
  if (!p) return;
  projectile::boomerangFrame(object(), p->position(), rotateSpeed, tuning, body.get(), startSpeed, kCatchDistance);
}

void Boomerang::onTriggerBegin(host::Collider& other) { projectile::hurtEnemy(other.object(), damage); }
