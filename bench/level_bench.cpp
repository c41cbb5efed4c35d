// Level generation and headless frame costs. Targets: a full level build at most 1 ms
// median; one headless frame of the largest level at most 0.1 ms in a tight loop, and at
// most 0.3 ms at the game's own pace (a 60 Hz frame's sleep between frames, so the caches
// are cold each time, as in the real loop).
#include <benchmark/benchmark.h>

#include "bench_content.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "game/register_components.h"
#include "host/content.h"
#include "host/log.h"
#include "host/random.h"
#include "host/world.h"
#include "level/level_layout.h"

namespace {


// One try of the walk on a 9 x 9 interior (an 11 x 11 grid).
void BM_WalkLayout9x9(benchmark::State& state) {
  LevelLayout plan;
  host::Random::seed(1);
  for (auto _ : state) {
    plan.MyInitializeRooms(11, 11);
    plan.MyGenerateRooms();
    benchmark::DoNotOptimize(plan.roomCount);
  }
}
BENCHMARK(BM_WalkLayout9x9);

// Scene load and first frame of the largest level: layout, typing, every room built from
// its template, enemies spawned, the player placed.
void BM_FullLevelBuild(benchmark::State& state) {
  const host::Content& c = benchContent();
  uint64_t seed = 0;
  for (auto _ : state) {
    host::Log::clear();
    host::Random::seed(++seed);
    host::World world(&c);
    world.loadSceneNow(9);
    world.frame(1.0 / 60);
    benchmark::DoNotOptimize(world.objectCount());
  }  // the World's teardown is timed too, which only makes the figure conservative
}
BENCHMARK(BM_FullLevelBuild)->Unit(benchmark::kMicrosecond);

// The largest level, past its first second (when every room runs), as it is played.
void buildSettledLevel(host::World& world) {
  buildScene(world, 9, 3);
  for (int i = 0; i < 90; ++i) world.frame(1.0 / 60);
}

void BM_HeadlessFrame(benchmark::State& state) {
  const host::Content& c = benchContent();
  host::World world(&c);
  buildSettledLevel(world);
  for (auto _ : state) {
    world.frame(1.0 / 60);
    host::Log::clear();
  }
  state.counters["objects"] = double(world.objectCount());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrameAtPace(benchmark::State& state) {
  const host::Content& c = benchContent();
  host::World world(&c);
  buildSettledLevel(world);
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::microseconds(16667));
    const auto start = std::chrono::steady_clock::now();
    world.frame(1.0 / 60);
    host::Log::clear();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["objects"] = double(world.objectCount());
}
BENCHMARK(BM_HeadlessFrameAtPace)->UseManualTime()->Iterations(240)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
