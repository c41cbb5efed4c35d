// The crossing check over every room of the game, as --check-content runs it. Target: at
// most 300 ms median for the whole content (about 60 distinct rooms).
#include <benchmark/benchmark.h>

#include "bench_content.h"
#include "game/reachability.h"

namespace {

void BM_CrossingCheckAllRooms(benchmark::State& state) {
  const host::Content& c = benchContent();
  for (auto _ : state) {
    host::ContentErrors errors;
    checkReachability(c, errors);
    benchmark::DoNotOptimize(errors.size());
  }
}
BENCHMARK(BM_CrossingCheckAllRooms)->Unit(benchmark::kMillisecond);

}  // namespace
