/*
 * Launches a fire ball along its right axis and removes it by its distance from the player. The
 * velocity is set once in onStart and nothing here steers it later, so the body is not stored.
 * Hits go to projectile::strike, along with the camera shake found at the start.
 */
#include "combat/fire_ball.h"

#include "combat/projectile_hits.h"
#include "host/collider.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "hud/camera_shake.h"
#include "sound/sounds.h"

void FireBall::visitFields(host::FieldVisitor& v) {
  v.field("speed", speed).unit("units/s");
  v.field("damage", damage).atLeast(0).unit("hit points");
  v.field("rg2d", rg2d);
}

void FireBall::onStart() {
  host::SceneObject& self = object();
  if (host::Rigidbody* body = projectile::bodyOf(self, rg2d).get())
    body->velocity = projectile::worldAxis(self, {1, 0, 0}) * speed;
  host::SceneObject* p = self.world().findWithTag("Player");
  player = p ? p->handle() : host::ObjectHandle();
  camShake = projectile::findCameraShake(self.world());
  sound::playAt(sound::kFireBall, object());
}

void FireBall::onFrame() {
  host::SceneObject& self = object();
  host::SceneObject* p = player.get();
  // The distance is squared to match kRange: 11 units give 121, which is over 120. It follows the
  // player's current position, so running after the ball prolongs its flight, and without a player
  // this test never removes it.
  if (p && host::sqrMagnitude(self.position() - p->position()) > kRange) self.world().destroy(self.handle());
}

void FireBall::onTriggerBegin(host::Collider& other) { projectile::strike(other.object(), damage, camShake.get()); }
