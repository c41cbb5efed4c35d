/*
 * Keeps one process-wide record of the screen mode, the picture's place in it, the quality level
 * and the start-up choices. With a back-end attached, a change of resolution is only parked as a
 * request, which takeRequest() hands out and the back-end answers through setCurrent(); with none
 * it becomes current at once. The record has no lock, so callers on several threads must order
 * their calls themselves.
 */
#include "host/display.h"

#include <algorithm>

namespace host {

namespace {
struct State {
  DisplayMode current;
  // Computed from current, so it must stay declared after it: members are initialised in
  // declaration order.
  ScreenRect picture = ViewFrame::fit(current.width, current.height, current.width, current.height).picture();
  std::optional<DisplayMode> request;
  bool backEnd = false;
  int quality = Display::kQualityLevels - 1;
  std::vector<PixelSize> startRows;
  int startPreferred = 0;
  bool startFullScreen = false;
  int startRow = -1;
  std::function<void(bool)> shortcut;
};
// Built on first use, so it is ready even for calls from other static initialisers.
State& state() {
  static State s;
  return s;
}
}  // namespace

void Display::setResolution(int width, int height, bool fullScreen) {
  if (width <= 0 || height <= 0) return;
  DisplayMode m{width, height, fullScreen};
  // A newer request replaces one not yet taken; only the last is applied.
  if (state().backEnd) state().request = m;
  else setCurrent(m);
}

void Display::setFullScreen(bool fullScreen) {
  // Starts from a waiting request: setResolution(800, 600, false), then setFullScreen(true), asks
  // for 800x600 full screen, not for the old size.
  DisplayMode m = state().request.value_or(state().current);
  setResolution(m.width, m.height, fullScreen);
}

ScreenRect Display::picture() { return state().picture; }

int Display::qualityLevel() { return state().quality; }
void Display::setQualityLevel(int level) { state().quality = std::clamp(level, 0, kQualityLevels - 1); }

void Display::setStartModes(std::vector<PixelSize> rows, int preferred, bool fullScreen) {
  State& s = state();
  s.startRows = std::move(rows);
  // Of three rows, a preferred 7 becomes row 2. The empty list is handled apart because clamp
  // needs its upper limit not below the lower.
  s.startPreferred = s.startRows.empty() ? 0 : std::clamp(preferred, 0, int(s.startRows.size()) - 1);
  s.startFullScreen = fullScreen;
  s.startRow = -1;
  if (!s.backEnd && !s.startRows.empty()) {
    const PixelSize p = s.startRows[size_t(s.startPreferred)];
    setCurrent({p.width, p.height, fullScreen});
    s.startRow = s.startPreferred;
  }
}
const std::vector<PixelSize>& Display::startRows() { return state().startRows; }
int Display::startPreferred() { return state().startPreferred; }
bool Display::startFullScreen() { return state().startFullScreen; }
int Display::startRow() { return state().startRow; }
void Display::setStartRow(int row) { state().startRow = row; }

void Display::setFullScreenShortcut(std::function<void(bool)> handler) { state().shortcut = std::move(handler); }

void Display::fullScreenShortcut() {
  // A waiting request counts as the mode, so without a handler a second press before it is taken
  // asks for the first mode again.
  const bool wanted = !state().request.value_or(state().current).fullScreen;
  if (state().shortcut) state().shortcut(wanted);
  else setFullScreen(wanted);
}

void Display::attachBackEnd(bool attached) {
  state().backEnd = attached;
  // Cleared on attaching and detaching alike, so no request passes from one back-end to the next.
  state().request.reset();
}

std::optional<DisplayMode> Display::takeRequest() {
  auto r = state().request;
  state().request.reset();
  return r;
}

void Display::setCurrent(DisplayMode mode) {
  setCurrent(mode, ViewFrame::fit(mode.width, mode.height, mode.width, mode.height).picture());
}

void Display::setCurrent(DisplayMode mode, ScreenRect picture) {
  state().current = mode;
  state().picture = picture;
}

DisplayMode Display::current() { return state().current; }

}  // namespace host
