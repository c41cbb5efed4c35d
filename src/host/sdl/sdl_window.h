// The game's window: resizable, titled "Gridkeep", with a full-screen mode. It opens as
// Display's start modes say (full screen at the nearest size of the table the display can
// show). The world is drawn at 384 x 216 pixels into a target texture, then scaled into the
// window as ViewFrame places it: by a whole factor of 2 or more, nearest-neighbour and
// letterboxed, or else sharp-bilinear to fill the window at 16:9. The UI images, the texts
// and the on-screen controls are drawn on top at window resolution.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/display.h"
#include "host/render/draw_list.h"
#include "host/render/view_frame.h"
#include "host/screen_modes.h"

namespace host {

class SpriteTextures;
class TextTextures;

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Needs SDL's video subsystem. On a fault returns false and sets error.
  bool open(std::string& error);
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  std::string rendererName() const;
  // Why the renderer is the one it is ("no GPU device", ...); "" when nothing needs saying.
  const std::string& rendererReason() const { return rendererReason_; }
  bool vsync() const { return vsync_; }

  // A resolution request of the game; repeated requests of the same mode change nothing.
  // Full screen takes the display mode closest to the size (see planFullScreen); a windowed
  // size that does not fit the usable desktop with the window's frame is reduced to the
  // largest 16:9 size that does, with a log line.
  void apply(const DisplayMode& request);
  // Once a frame: a window manager draws the frame around a window only after it is shown
  // windowed, so a windowed size is fitted again when the frame first becomes known.
  void refit();
  // The window's size now, and whether it is full screen.
  DisplayMode mode() const;
  // Where the picture lies in the window (window pixels from the lower-left corner).
  ScreenRect picture() const;

  // Draws a whole frame (not yet presented); without text textures the texts are left out.
  void draw(const DrawList& list, const SpriteTextures& textures, TextTextures* text = nullptr);
  // The drawn frame as RGB rows, window resolution.
  bool readPixels(std::vector<uint8_t>& rgb, int& width, int& height, std::string& error);
  void present() { SDL_RenderPresent(renderer_); }

  // The whole factor the view is scaled by in an output of w x h pixels (at least 1).
  static int scaleFor(int w, int h);

 private:
  struct FullScreenMode {
    FullScreenPlan plan;
    std::optional<SDL_DisplayMode> closest;  // the display mode nearest the size, if any
  };
  static FullScreenMode fullScreenModeFor(int display, PixelSize size);
  static void logFullScreen(PixelSize size, const FullScreenMode& m);
  bool createRenderer();
  int displayIndex() const;
  bool enterFullScreen(PixelSize size);
  void leaveFullScreen();
  PixelSize windowFrame();
  void setWindowed(PixelSize size, PixelSize frame);
  ViewFrame frame() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* view_ = nullptr;
  SDL_Texture* upscaled_ = nullptr;  // the nearest-neighbour step of sharp-bilinear scaling
  int upscaledFactor_ = 0;
  PixelSize frame_;                  // borders and title bar around the window, last seen
  int refitFrames_ = 0;              // frames left to wait for the frame of a fresh windowed size
  PixelSize refitRequest_;
  std::string rendererReason_;
  bool vsync_ = false;
  bool fullScreen_ = false;
  DisplayMode lastRequest_{0, 0, false};
};

}  // namespace host
