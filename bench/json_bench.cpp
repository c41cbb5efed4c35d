// Reading JSON: a content file's worth, and an object of very many keys (the duplicate-key
// check and the key index must stay linear in the number of keys).
#include <benchmark/benchmark.h>

#include <string>

#include "host/json.h"

namespace {

std::string manyKeys(int n) {
  std::string text = "{";
  for (int i = 0; i < n; ++i) {
    if (i) text += ",\n";
    text += "\"key" + std::to_string(i) + "\": " + std::to_string(i);
  }
  return text + "\n}";
}

void BM_ParseObjectOfManyKeys(benchmark::State& state) {
  const std::string text = manyKeys(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(host::parseJson(text).members().size());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseObjectOfManyKeys)->Arg(16)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A room's worth of small objects, the shape of real content.
void BM_ParseSmallObjects(benchmark::State& state) {
  std::string text = "[";
  for (int i = 0; i < 2000; ++i) {
    if (i) text += ",\n";
    text += R"({"name": "Coin", "position": [1.5, -2, 0], "components": [{"type": "BoxCollider",)"
            R"( "size": [1, 1], "isTrigger": true}, {"type": "SpriteRenderer", "sprite": "coin"}]})";
  }
  text += "]";
  for (auto _ : state) benchmark::DoNotOptimize(host::parseJson(text).items().size());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseSmallObjects)->Unit(benchmark::kMillisecond);

}  // namespace
