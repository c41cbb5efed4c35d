#include "host/display.h"

#include <algorithm>

namespace host {

namespace {
struct State {
  DisplayMode current;
  std::optional<DisplayMode> request;
  bool backEnd = false;
  int quality = Display::kQualityLevels - 1;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void Display::setResolution(int width, int height, bool fullScreen) {
  if (width <= 0 || height <= 0) return;
  DisplayMode m{width, height, fullScreen};
  if (state().backEnd) state().request = m;
  else state().current = m;
}

void Display::setFullScreen(bool fullScreen) {
  DisplayMode m = state().request.value_or(state().current);
  setResolution(m.width, m.height, fullScreen);
}

int Display::qualityLevel() { return state().quality; }
void Display::setQualityLevel(int level) { state().quality = std::clamp(level, 0, kQualityLevels - 1); }

void Display::attachBackEnd(bool attached) {
  state().backEnd = attached;
  state().request.reset();
}

std::optional<DisplayMode> Display::takeRequest() {
  auto r = state().request;
  state().request.reset();
  return r;
}

void Display::setCurrent(DisplayMode mode) { state().current = mode; }
DisplayMode Display::current() { return state().current; }

}  // namespace host
