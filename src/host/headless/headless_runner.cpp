/*
 * Runs the world for a given number of equal steps without a window, feeding in the script's
 * events for a frame just before that frame, so the simulation already sees them.
 */
#include "host/headless/headless_runner.h"

#include "host/display.h"
#include "host/frame_stats.h"

namespace host {

void HeadlessRunner::runFrames(uint64_t count) {
  for (uint64_t i = 0; i < count; ++i) {
    if (script_) {
      Input& in = world_.input();
      const double now = world_.time().unscaledTime + kFrameTime;
      script_->apply(world_.time().frameCount + 1, in, [&](const InputEvent& t) {
        const DisplayMode m = Display::current();
        // A script gives a touch as a part of the window: x 0.5 at a width of 1280 becomes 640.
        const Vec2 at{t.at.x * float(m.width), t.at.y * float(m.height)};
        if (t.touch == InputEvent::TouchPhase::Down) touches_.down(t.finger, at, now, in);
        else if (t.touch == InputEvent::TouchPhase::Up) touches_.up(t.finger, at, in);
        else touches_.move(t.finger, at, in);
      });
    }
    if (stats_) stats_->begin();
    world_.frame(kFrameTime);
    if (stats_) {
      stats_->phase(FrameStats::Simulate);
      stats_->end();
    }
  }
}

}  // namespace host
