// Physics step costs on the largest level: every room's tile shapes, exit triggers and a
// crowd of walkers (the player's three shapes on a dynamic body) resting on the floors.
// Target: one step with its trigger dispatch at most 0.5 ms.
#include <benchmark/benchmark.h>

#include "bench_content.h"

#include <cstdio>
#include <memory>

#include "game/register_components.h"
#include "host/collider.h"
#include "host/content.h"
#include "host/log.h"
#include "host/physics/physics_world.h"
#include "host/random.h"
#include "host/rigidbody.h"
#include "host/world.h"

namespace {


void addWalker(host::World& world, host::Vec3 at) {
  host::SceneObject* o = world.createObject("Walker");
  o->setPosition(at);
  o->setLayer("Enemy");
  o->addComponent<host::CapsuleCollider>()->size = {0.8f, 1.6f};
  auto* feet = o->addComponent<host::BoxCollider>();
  feet->size = {0.6f, 0.2f};
  feet->offset = {0, -0.8f};
  feet->isTrigger = true;
  o->addComponent<host::CircleCollider>()->isTrigger = true;
  o->addComponent<host::Rigidbody>()->gravityScale = 4;
}

// One physics step and its trigger dispatch, with four walkers in every room.
void BM_PhysicsStepLevel(benchmark::State& state) {
  const host::Content& c = benchContent();
  host::Random::seed(3);
  host::World world(&c);
  world.loadSceneNow(9);
  world.frame(1.0 / 60);
  for (host::SceneObject* o : world.allObjects())
    if (o->name() == "PlayerBornPos")
      for (float dx : {-3.0f, -1.0f, 1.0f, 3.0f}) addWalker(world, o->position() + host::Vec3{dx, 1, 0});
  std::unique_ptr<host::PhysicsSystem> physics = host::makePhysics(world, &c);
  world.setPhysics(physics.get());
  for (int i = 0; i < 50; ++i) {  // tile shapes built, walkers landed
    physics->step(0.02);
    physics->dispatchTriggers();
  }
  for (auto _ : state) {
    physics->step(0.02);
    physics->dispatchTriggers();
  }
  auto* p = static_cast<host::PhysicsWorld*>(physics.get());
  state.counters["bodies"] = double(p->bodyCount());
  state.counters["fixtures"] = double(p->fixtureCount());
  state.counters["objects"] = double(world.objectCount());
  host::Log::clear();
}
BENCHMARK(BM_PhysicsStepLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
