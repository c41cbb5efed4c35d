// Display requests, platform-free: resolution and full-screen requests, the current screen
// size and the graphics quality level. The window back-end applies requests between frames
// and reports the size it has; without one (headless) a request takes effect at once.
#pragma once

#include <optional>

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
  static int qualityLevel();
  // Clamped to 0 .. kQualityLevels - 1.
  static void setQualityLevel(int level);

  // For the back-end.
  static void attachBackEnd(bool attached);
  static std::optional<DisplayMode> takeRequest();
  static void setCurrent(DisplayMode mode);
  static DisplayMode current();
};

}  // namespace host
