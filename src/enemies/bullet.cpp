/*
 * Launches a shot once at creation and leaves the flight to its Rigidbody. Each frame checks the
 * distance from startPos, and a touch on the player's hit box deals the damage; either can destroy
 * the shot.
 */
#include "enemies/bullet.h"

#include <cmath>

#include "host/content.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "player/player_health.h"
#include "player/player_shapes.h"

void Bullet::visitFields(host::FieldVisitor& v) {
  v.field("damage", damage).atLeast(0).unit("hit points");
  v.field("speed", speed).unit("units/s");
  v.field("flyDistance", flyDistance).atLeast(0).unit("squared units");
}

void Bullet::onCreate() {
  host::SceneObject& self = object();
  rb2d = self.getHandle<host::Rigidbody>();
  if (host::SceneObject* p = self.world().findWithTag("Player")) playerHealth = p->getHandle<PlayerHealth>();
  startPos = self.position();
  // The local point one unit along x, less the position, gives the direction. It is not
  // normalised, so its length also scales the speed.
  host::Vec3 right = self.transformPoint({1, 0, 0}) - self.position();
  if (host::Rigidbody* rb = rb2d.get()) rb->velocity = right.xy() * speed;
}

void Bullet::onFrame() {
  // Both sides are squared: a flyDistance of 100 lets the shot go 10 units.
  if (host::sqrMagnitude(object().position() - startPos) > flyDistance) object().world().destroy(objectHandle());
}

void Bullet::onTriggerBegin(host::Collider& other) {
  // A shot already due for removal must not hurt the player a second time.
  if (object().destroyPending() || !isPlayerHitBox(other)) return;
  PlayerHealth* h = playerHealth.get();
  if (!h) return;
  h->DamagePlayer(damage);
  object().world().destroy(objectHandle());
}
