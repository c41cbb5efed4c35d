/*
 * Flies like the ordinary boomerang, through projectile::boomerangFrame, but captures enemies
 * instead of hurting them. onStart stores the launch velocity, body and player that each frame
 * needs. A touch leads from onTriggerBegin to Carry, which hangs the enemy under the boomerang and
 * then stills its whole subtree, so from there on it moves only as a child.
 */
#include "combat/boomerang_slime_p.h"

#include <cmath>

#include "combat/projectile_hits.h"
#include "host/collider.h"
#include "host/content.h"
#include "host/render/animator.h"
#include "host/render/sprite_renderer.h"
#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "hud/camera_shake.h"
#include "sound/sounds.h"

namespace {

// Switches off everything on the object and below it but its looks.
void stillAllBut(host::SceneObject& o) {
  // The test names what stays on, not what goes off, so a component type added to enemies later is
  // stilled without a change here.
  for (const auto& c : o.components())
    if (!dynamic_cast<host::SpriteRenderer*>(c.get()) && !dynamic_cast<host::Animator*>(c.get())) c->setEnabled(false);
  // Children are held by handle, so one that no longer exists is passed over.
  for (const host::ObjectHandle& h : o.children())
    if (host::SceneObject* child = h.get()) stillAllBut(*child);
}

}  // namespace

void BoomerangSlimeP::visitFields(host::FieldVisitor& v) {
  v.field("speed", speed).unit("units/s");
  v.field("damage", damage).atLeast(0).unit("hit points");
  v.field("rotateSpeed", rotateSpeed).unit("degrees per frame");
  v.field("rb2d", rb2d);
  v.field("tuning", tuning).doc("a share from 0 to 1");
}

void BoomerangSlimeP::onStart() {
  host::SceneObject& self = object();
  body = projectile::bodyOf(self, rb2d);
  startSpeed = projectile::worldAxis(self, {1, 0, 0}) * speed;
  if (host::Rigidbody* b = body.get()) b->velocity = startSpeed;
  host::SceneObject* p = self.world().findWithTag("Player");
  playerTransform = p ? p->handle() : host::ObjectHandle();
  BoomerangTransform = self.handle();
  camShake = projectile::findCameraShake(self.world());
  sound::playAt(sound::kBoomerangThrow, self);
}

void BoomerangSlimeP::onFrame() {
  host::SceneObject* p = playerTransform.get();
  // The catch is part of the skipped step, so with no player the boomerang is not removed from
  // here.
  if (!p) return;
  projectile::boomerangFrame(object(), p->position(), rotateSpeed, tuning, body.get(), startSpeed, kCatchDistance);
}

void BoomerangSlimeP::onTriggerBegin(host::Collider& other) {
  host::SceneObject& enemy = other.object();
  // An enemy already hanging directly under this boomerang is left alone, so touching it again
  // does not repeat the capture. Only the immediate parent is compared.
  if (!enemy.compareTag("Enemy") || enemy.parentObject() == &object()) return;
  Carry(enemy);
}

void BoomerangSlimeP::Carry(host::SceneObject& enemy) {
  enemy.setParent(objectHandle(), true);
  stillAllBut(enemy);
}
