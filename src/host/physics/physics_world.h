// The 2D simulation behind the World's PhysicsSystem seam, over Box2D.
//
// Each step:
//   1. sync: find the scene's Rigidbody, Collider and TileMap components and bring the
//      simulation up to date: bodies for new Rigidbodies, fixtures for new or changed
//      colliders, teleports where the game moved an object, velocity, gravity scale and
//      impulses from each Rigidbody, collision filters from each object's layer, colliders
//      switched off when their component is disabled or their object inactive;
//   2. the Box2D step;
//   3. positions, rotations (unless frozen) and velocities written back to the game;
//   4. trigger contacts worked out from shape overlaps and buffered as begin/end events,
//      which dispatchTriggers() then hands to onTriggerBegin/onTriggerEnd.
//
// What a step keeps, so that a level of hundreds of shapes standing still costs little and
// the simulation comes out bit for bit as if everything were worked out afresh:
//   - the scene's physics components and each collider's record, gathered again only when
//     the World's structureVersion() changes;
//   - where each shape sits on its body, worked out again only when the object's
//     transformVersion() or the body's pose changed (a static child follows any change
//     above it); the one-way side likewise; the collider's own fields, layer and switches
//     are still compared every step;
//   - for pairs with a dynamic body (Box2D's contact list), the last overlap test of each
//     contact while both shapes and both bodies' transforms stay exactly the same;
//   - for pairs without one: overlaps are looked for only from colliders that changed or
//     were moved by the game, and from those on kinematic bodies after a step that moved
//     them (or their first step awake); pairs between colliders that did neither stand.
//
// A collider belongs to the nearest Rigidbody at or above its object; a collider with no
// Rigidbody above it is static and follows its object when the game moves it. A tile map
// gets one child object per merged rectangle of tiles ("Solid", "Platform", "OneWay",
// "Ladder", "Spikes"), each with a BoxCollider on the tile kind's layer, so trigger hooks
// see a real collider and its object's layer.
//
// One-way platforms: the solid colliders of an object with a PlatformEffector, and the
// "OneWay" tile shapes (governed by a PlatformEffector on the tile map's object when there
// is one, else solid from above), let bodies through from the passable side.
//
// Trigger hooks go to every component of each collider's object. Pairs of colliders on one
// body never touch; everything else does, static pairs included, unless the layers ignore
// each other. Destroying an object ends its trigger contacts at once: the other side's
// onTriggerEnd is called while the destroyed collider still exists (not on objects that
// are being destroyed themselves).
//
// Destroy a PhysicsWorld before its World; it unregisters itself when it is the World's.
#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "host/physics/physics_config.h"
#include "host/world.h"

namespace host {

class Content;

class PhysicsWorld : public PhysicsSystem {
 public:
  PhysicsWorld(World& world, PhysicsConfig config);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void step(double dt) override;
  void dispatchTriggers() override;
  void objectDestroyed(SceneObject& o) override;
  void colliderSwitchedOff(Collider& c) override;
  // Shapes as of the last step; a collider switched off since counts as off at once.
  // Layers that ignore each other in the config never touch.
  bool isTouchingLayers(const Collider& c, std::initializer_list<std::string_view> layers) const override;

  const PhysicsConfig& config() const;
  // What the simulation holds, for tests and diagnostics.
  size_t bodyCount() const;
  size_t fixtureCount() const;
  size_t triggerContactCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Reads "config/physics.json" from content when it is there (faults are logged and the
// defaults used); not registered with the World: call world.setPhysics().
std::unique_ptr<PhysicsSystem> makePhysics(World& world, const Content* content);

}  // namespace host
