// The game's window: resizable, titled "Gridkeep", with a full-screen mode. It opens as
// Display's start modes say (full screen at the nearest size of the table the display can
// show). The world is drawn at 384 x 216 pixels into a target texture, then scaled into the
// window as ViewFrame places it: by a whole factor of 2 or more, nearest-neighbour and
// letterboxed, or else sharp-bilinear to fill the window at 16:9. The UI images, the texts
// and the on-screen controls are drawn on top at window resolution.
//
// On SDL's software renderer the window's pixels stay from frame to frame, so a whole-factor
// picture is drawn there by us: the view of the last frame is kept, moved with the camera and
// drawn again where it changed (ViewDamage), read back there, compared with the one on screen, and
// only what changed (cells of 16 x 16 view pixels, and every UI image or text on them or
// changed itself) is scaled into the window by pixel replication, drawn over and sent to
// the screen.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/display.h"
#include "host/render/damage_grid.h"
#include "host/render/draw_list.h"
#include "host/render/view_damage.h"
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
  void present();
  // The window's pixels may be lost (a window event, a reset renderer): the next frame is
  // drawn and sent whole.
  void invalidate() { shownValid_ = viewValid_ = false; }
  // After a render reset: the window's own textures made again (the view, the scaling step)
  // and the next frame drawn whole. With `texturesGone` the old ones are already freed.
  bool remakeTextures(bool texturesGone, std::string& error);
  // What a driver restart does, for trying the reset path: the renderer and every texture
  // it has are freed and a new renderer is made; the caller then handles a device reset
  // with texturesGone.
  bool replaceRenderer(std::string& error);
  // Whether the last frame was drawn by our own scaling on the software renderer, and then
  // what of the window it drew again (output pixels).
  bool drewOwnPicture() const { return ownPicture_; }
  const std::vector<PixelRect>& redrawn() const { return damaged_; }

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
  bool createView(std::string& error);
  int displayIndex() const;
  bool enterFullScreen(PixelSize size);
  void leaveFullScreen();
  PixelSize windowFrame();
  void setWindowed(PixelSize size, PixelSize frame);
  ViewFrame frame() const;
  // One image, text or the on-screen controls drawn over the picture, in drawing order, and
  // the output pixels it may cover.
  enum class OverKind : uint8_t { WorldText, Image, UiText, Controls };
  struct Over {
    OverKind kind;
    uint32_t index;  // in the list's part of that kind
    PixelRect box;
    bool clipped;  // drawn clipped to the view (after a world text, before a screen text)
    bool whole;    // a scaled sprite, which comes out differently when cut: drawn whole
  };
  bool drawOwnPicture(const DrawList& list, const SpriteTextures& textures, TextTextures* text, const ViewFrame& frame,
                      int outW, int outH);
  void listOver(const DrawList& list, TextTextures* text, const ViewFrame& frame);
  bool sameOver(const DrawList& list, size_t i) const;
  bool drawView(const DrawList& list, const SpriteTextures& textures, Uint32 format);
  void paint(SDL_Surface* surface, const PixelRect& r, const ViewFrame& frame);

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

  // Our own picture on the software renderer (see drawOwnPicture).
  int software_ = -1;  // the renderer is SDL's software one (-1: not asked yet)
  bool ownPicture_ = false;
  bool shownValid_ = false;  // the window holds the frame below
  // The view: drawn again where its items changed (in viewDamage_), kept in viewNow_.
  bool viewValid_ = false;  // the view texture and viewNow_ hold shownWorld_ on shownBackground_
  std::vector<DrawItem> shownWorld_;
  Rgba8 shownBackground_;
  int shownScrollX_ = 0, shownScrollY_ = 0;
  bool viewMoved_ = false;  // this frame's view is the last one moved (then drawn again in part)
  DamageGrid viewDamage_;
  ViewDamage changes_;
  std::vector<PixelRect> itemBoxes_, viewRects_;
  std::vector<SDL_Rect> sdlRects_;
  std::vector<uint32_t> redrawnItems_;
  std::vector<uint32_t> viewNow_, viewShown_;  // the view as drawn, and as the window shows it
  struct ShownPlace {
    SDL_Surface* surface = nullptr;
    void* pixels = nullptr;
    int width = 0, height = 0, left = 0, top = 0, scale = 0;
    friend bool operator==(const ShownPlace&, const ShownPlace&) = default;
  } shownPlace_;
  std::vector<TextItem> shownText_;
  std::vector<UiQuad> shownUi_;
  std::vector<UiTextItem> shownUiText_;
  std::vector<GuiCircle> shownControls_;
  std::vector<Over> over_, shownOver_;
  std::vector<PixelRect> overBoxes_, damaged_, unsent_;
  std::vector<SDL_Rect> sendRects_;
  DamageGrid damage_;
};

}  // namespace host
