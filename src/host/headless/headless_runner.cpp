#include "host/headless/headless_runner.h"

#include "host/frame_stats.h"

namespace host {

void HeadlessRunner::runFrames(uint64_t count) {
  for (uint64_t i = 0; i < count; ++i) {
    if (script_) script_->apply(world_.time().frameCount + 1, world_.input());
    if (stats_) stats_->begin();
    world_.frame(kFrameTime);
    if (stats_) {
      stats_->phase(FrameStats::Simulate);
      stats_->end();
    }
  }
}

}  // namespace host
