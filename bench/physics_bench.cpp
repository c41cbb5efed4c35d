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

// The first step of the largest level, the one that makes what the level's first frame
// left for it: every tile map's shapes, a body for each Rigidbody and each object with
// colliders, every fixture, the first trigger contacts. Its cost is paid once a level, at
// the start, and lands on one frame.
void BM_PhysicsFirstStep(benchmark::State& state) {
  const host::Content& c = benchContent();
  uint64_t seed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    host::Log::clear();
    host::Random::seed(++seed);
    auto world = std::make_unique<host::World>(&c);
    world->loadSceneNow(9);
    world->frame(1.0 / 60);  // built; the first frame is too short for a physics step
    state.ResumeTiming();
    world->physics()->step(0.02);
    world->physics()->dispatchTriggers();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  host::Log::clear();
}
BENCHMARK(BM_PhysicsFirstStep)->Unit(benchmark::kMicrosecond);

}  // namespace
