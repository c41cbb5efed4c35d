// Objects with many children or components. A tree of sprites costs in proportion to its
// size. A body's colliders do not: the physics looks every new contact up among the contacts
// its body has, so ten coins lying on each other cost about the fourth power of their
// colliders (25 each: 0.5 s for a second of play, 50: 5.5 s). The content check allows 16
// colliders a body; these show what that costs. Arg: the coin's extra colliders, each on a child of
// its own or all on the coin.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/register_components.h"
#include "host/content.h"
#include "host/log.h"
#include "host/random.h"
#include "host/world.h"

namespace {

std::string copies(const std::string& item, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i && item[0] != ',' ? ", " : "") + item;
  return s;
}

// A content with the real physics layers, a floor and a coin of `children` bodies.
struct WideContent {
  host::ComponentRegistry registry;
  host::Content content{registry};
  WideContent(int children, int colliders) {
    registerGameComponents(registry);
    host::ContentErrors errors;
    std::ifstream in(std::string(GRIDKEEP_SOURCE_CONTENT) + "/config/physics.json");
    std::stringstream physics;
    physics << in.rdbuf();
    content.addDataText("config/physics.json", physics.str(), errors);
    content.addTemplateText("templates/floor.json", R"({"name": "Floor", "layer": "Foreground", "components": [
      {"type": "BoxCollider", "size": [40, 1]}]})", errors);
    content.addTemplateText(
        "templates/coin.json",
        R"({"name": "Coin", "layer": "Item", "components": [
          {"type": "Rigidbody", "bodyType": "dynamic", "gravityScale": 2, "mass": 0.2, "freezeRotation": true},
          {"type": "CircleCollider", "radius": 0.4, "isTrigger": true})" +
            copies(R"(, {"type": "BoxCollider", "size": [0.5, 0.5]})", colliders) + R"(],
          "children": [)" +
            copies(R"({"name": "Body", "layer": "Debris", "components": [{"type": "BoxCollider", "size": [0.5, 0.5], "friction": 0.6}]})",
                   children) +
            "]}",
        errors);
    content.finish(errors);
    for (const auto& m : errors.messages()) std::fprintf(stderr, "%s\n", m.c_str());
  }
};

// Ten coins made overlapping, fallen onto the floor and settled over 60 frames.
void run(benchmark::State& state, int children, int colliders) {
  WideContent c(children, colliders);
  for (auto _ : state) {
    host::Log::clear();
    host::Random::seed(1);
    host::World world(&c.content);
    world.instantiate(*c.content.templateAt("templates/floor.json"), {0, -2, 0});
    for (int i = 0; i < 10; ++i) world.instantiate(*c.content.templateAt("templates/coin.json"), {float(i) * 0.3f, 0, 0});
    for (int f = 0; f < 60; ++f) world.frame(1.0 / 60);
    benchmark::DoNotOptimize(world.objectCount());
  }
}

void BM_CoinWithChildren(benchmark::State& state) { run(state, int(state.range(0)), 0); }
BENCHMARK(BM_CoinWithChildren)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_CoinWithColliders(benchmark::State& state) { run(state, 1, int(state.range(0))); }
BENCHMARK(BM_CoinWithColliders)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// Plain children and components, no physics: a tree of `n` sprites under one object.
void BM_ObjectWithSprites(benchmark::State& state) {
  const int n = int(state.range(0));
  host::ComponentRegistry registry;
  registerGameComponents(registry);
  host::Content content(registry);
  host::ContentErrors errors;
  content.addTemplateText("templates/tree.json", R"({"name": "Tree", "components": [{"type": "SpriteRenderer"})" +
                              copies(R"(, {"type": "SpriteRenderer"})", n / 10) + R"(], "children": [)" +
                              copies(R"({"name": "Leaf", "components": [{"type": "SpriteRenderer"}]})", n) + "]}",
                          errors);
  content.finish(errors);
  for (auto _ : state) {
    host::World world(&content);
    for (int i = 0; i < 10; ++i) world.instantiate(*content.templateAt("templates/tree.json"), {});
    for (int f = 0; f < 60; ++f) world.frame(1.0 / 60);
    benchmark::DoNotOptimize(world.objectCount());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_ObjectWithSprites)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
