// What the player's projectiles have in common: the launch along one of their own axes,
// the hit on an enemy, the barrel's breaking animation with its camera shake, and the
// spawners' one shot from their own point.
#pragma once

#include "host/fields.h"
#include "host/handle.h"
#include "host/math.h"

namespace host {
class FieldErrors;
class Rigidbody;
class SceneObject;
class World;
}  // namespace host

class CameraShake;

namespace projectile {

// The object's own axis `local` (e.g. {1, 0, 0} for right) in world space, of length 1.
host::Vec2 worldAxis(const host::SceneObject& self, host::Vec3 local);

// The body named by `ref` (its object's Rigidbody), or the one on `self` when it names none.
host::Handle<host::Rigidbody> bodyOf(const host::SceneObject& self, const host::ObjectRef& ref);

// The shake on the object tagged "CameraShakeManager", or none.
host::Handle<CameraShake> findCameraShake(const host::World& world);

// Hurts `other` when it is tagged "Enemy"; bosses and the player are never hurt.
void hurtEnemy(host::SceneObject& other, int damage);

// A straight flyer's hit: the enemy is hurt and a wooden barrel plays "Explode" with Shake1.
void strike(host::SceneObject& other, int damage, CameraShake* shake);

// One frame of a boomerang's way back to `target`: it spins by `rotateSpeed` degrees, closes
// the share `tuning` of the height gap, loses its launch velocity over a second and, once
// within `catchDistance` of the target's x, is removed with the object it sits under.
void boomerangFrame(host::SceneObject& self, host::Vec3 target, float rotateSpeed, float tuning,
                    host::Rigidbody* body, host::Vec2 startSpeed, float catchDistance);


// A spawner's shot: its own local rotation is cleared, then `what` is created at its world
// position with its world rotation.
void shootFrom(host::SceneObject& self, const host::TemplateRef& what);

}  // namespace projectile
