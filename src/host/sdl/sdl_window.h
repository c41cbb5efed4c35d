// The game's window: resizable, titled "Gridkeep", with a full-screen mode. The world is
// drawn at 384 x 216 pixels into a target texture, then scaled to the window by the
// largest whole factor that fits, letterboxed, nearest-neighbour; the UI images, the texts
// and the on-screen controls are drawn on top at window resolution.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/display.h"
#include "host/render/draw_list.h"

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
  bool vsync() const { return vsync_; }

  void toggleFullScreen() { setFullScreen(!fullScreen_); }
  void setFullScreen(bool on);
  // A resolution request of the game; repeated requests of the same mode change nothing.
  void apply(const DisplayMode& request);
  // The window's size now, and whether it is full screen.
  DisplayMode mode() const;

  // Draws a whole frame (not yet presented); without text textures the texts are left out.
  void draw(const DrawList& list, const SpriteTextures& textures, TextTextures* text = nullptr);
  // The drawn frame as RGB rows, window resolution.
  bool readPixels(std::vector<uint8_t>& rgb, int& width, int& height, std::string& error);
  void present() { SDL_RenderPresent(renderer_); }

  // The whole factor the view is scaled by in an output of w x h pixels (at least 1).
  static int scaleFor(int w, int h);

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* view_ = nullptr;
  bool vsync_ = false;
  bool fullScreen_ = false;
  DisplayMode lastRequest_{0, 0, false};
};

}  // namespace host
