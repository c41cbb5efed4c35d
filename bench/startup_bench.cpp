// Start-up work before the menu's first frame: the content folder read, parsed, built into
// templates and checked (what every game start does on its loading thread).
#include <benchmark/benchmark.h>

#include "game/content_check.h"
#include "game/register_components.h"
#include "host/content.h"

namespace {

void BM_LoadContent(benchmark::State& state) {
  host::ComponentRegistry registry;
  registerGameComponents(registry);
  for (auto _ : state) {
    host::Content content(registry);
    host::ContentErrors errors;
    content.loadDirectory(GRIDKEEP_SOURCE_CONTENT, errors);
    if (errors.empty()) checkGameContent(content, errors);
    if (!errors.empty()) state.SkipWithError(errors.messages().front().c_str());
    benchmark::DoNotOptimize(content.templates().size());
  }
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

}  // namespace
