/*
 * Sets the velocity once at start and leaves the motion to the rigid body, while onFrame measures
 * the distance flown. Hits are handed to projectile::strike and do not remove the shot, so the
 * distance test is what ends its flight here.
 */
#include "combat/straight_flyer.h"

#include <cmath>

#include "combat/projectile_hits.h"
#include "host/collider.h"
#include "host/content.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "hud/camera_shake.h"
#include "sound/sounds.h"

void StraightFlyer::visitFields(host::FieldVisitor& v) {
  v.field("damage", damage).atLeast(0).unit("hit points");
  v.field("speed", speed).unit("units/s");
  v.field("arrawDistance", arrawDistance).atLeast(0).unit("squared units").doc("how far it flies");
}

void StraightFlyer::onStart() {
  host::SceneObject& self = object();
  rb = self.getHandle<host::Rigidbody>();
  if (host::Rigidbody* body = rb.get()) body->velocity = projectile::worldAxis(self, {1, 0, 0}) * speed;
  camShake = projectile::findCameraShake(self.world());
  startPos = self.position();
  sound::playAt(launchSound, self);
}

void StraightFlyer::onFrame() {
  host::SceneObject& self = object();
  // Both sides are squared, which spares a square root: an arrawDistance of 100 removes the shot
  // beyond 10 units, and at exactly 10 it still flies.
  if (host::sqrMagnitude(self.position() - startPos) > arrawDistance) self.world().destroy(self.handle());
}

void StraightFlyer::onTriggerBegin(host::Collider& other) { projectile::strike(other.object(), damage, camShake.get()); }
