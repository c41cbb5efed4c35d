// Display requests, platform-free: resolution and full-screen requests, the current screen
// size, where the picture lies in it and the graphics quality level. The window back-end
// applies requests between frames and reports the size it has; without one (headless) a
// request takes effect at once.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host/render/view_frame.h"
#include "host/screen_modes.h"

namespace host {

struct DisplayMode {
  int width = 1152, height = 648;  // pixels
  bool fullScreen = false;
  friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

class Display {
 public:
  static constexpr int kQualityLevels = 6;  // levels 0 .. 5

  static void setResolution(int width, int height, bool fullScreen);
  static void setFullScreen(bool fullScreen);
  static bool fullScreen() { return current().fullScreen; }
  // The size of the game's screen (its window, or the whole screen in full-screen mode).
  static int currentScreenWidth() { return current().width; }
  static int currentScreenHeight() { return current().height; }
  // Where the picture (the scaled view) lies in the window, window pixels from its lower-left
  // corner: the UI is laid out in it.
  static ScreenRect picture();
  static int qualityLevel();
  // Clamped to 0 .. kQualityLevels - 1.
  static void setQualityLevel(int level);

  // How the window opens: at the row of `rows` nearest to `preferred` that the display can
  // show (see nearestShowableRow), full screen or not. Set before the window opens; without a
  // back-end the preferred row takes effect at once. startRow() is the row taken (-1 before).
  static void setStartModes(std::vector<PixelSize> rows, int preferred, bool fullScreen);
  static const std::vector<PixelSize>& startRows();
  static int startPreferred();
  static bool startFullScreen();
  static int startRow();

  // The full-screen shortcut (F11, Alt+Enter) of the back-end. The game may take it over, so
  // that its own screen settings follow; it is handed the mode wanted. Without a handler the
  // current mode is flipped.
  static void setFullScreenShortcut(std::function<void(bool fullScreen)> handler);
  static void fullScreenShortcut();

  // For the back-end.
  static void attachBackEnd(bool attached);
  static std::optional<DisplayMode> takeRequest();
  // The window's mode; the picture then fills it as ViewFrame::fit places it for an output of
  // the window's own size, unless the back-end says where it is.
  static void setCurrent(DisplayMode mode);
  static void setCurrent(DisplayMode mode, ScreenRect picture);
  static void setStartRow(int row);
  static DisplayMode current();
};

}  // namespace host
