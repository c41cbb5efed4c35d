#include "host/headless/headless_runner.h"

namespace host {

void HeadlessRunner::runFrames(uint64_t count) {
  for (uint64_t i = 0; i < count; ++i) {
    if (script_) script_->apply(world_.time().frameCount + 1, world_.input());
    world_.frame(kFrameTime);
  }
}

}  // namespace host
