// The window's screen-mode decisions, platform-free so that they are tested headless: which
// size of a table the window opens at, how a full-screen request becomes a display mode,
// and how a windowed size is fitted into the desktop.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct PixelSize {
  int width = 0, height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The index of the row nearest to `preferred` (by index) whose size `canShow` accepts; of two
// rows as near, the one of fewer pixels. -1 when none can be shown or the table is empty.
int nearestShowableRow(const std::vector<PixelSize>& rows, int preferred,
                       const std::function<bool(PixelSize)>& canShow);

// Full screen at a size: the display's own mode when the closest mode the display offers
// (the smallest at least that large) is the desktop's, or when it offers none that large; an
// exclusive switch to that closest mode otherwise.
struct FullScreenPlan {
  bool desktop = true;  // a desktop-sized window, no mode switch
  PixelSize mode;       // the screen's size in that mode
  friend bool operator==(const FullScreenPlan&, const FullScreenPlan&) = default;
};
FullScreenPlan planFullScreen(std::optional<PixelSize> closest, PixelSize desktop);

// A windowed size that fits the usable desktop with the window's frame (borders and title
// bar) around it: the request itself when it fits, else the largest 16:9 size that does,
// never below `smallest`.
struct WindowFit {
  PixelSize size;
  bool reduced = false;
  friend bool operator==(const WindowFit&, const WindowFit&) = default;
};
WindowFit fitWindowed(PixelSize request, PixelSize usable, PixelSize frame, PixelSize smallest);

std::string sizeText(PixelSize s);  // "1280 x 720"

}  // namespace host
