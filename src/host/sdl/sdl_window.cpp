#include "host/sdl/sdl_window.h"

#include <algorithm>

#include "host/log.h"
#include "host/render/camera.h"
#include "host/render/view_frame.h"
#include "host/sdl/sprite_textures.h"
#include "host/sdl/text_textures.h"

namespace host {

namespace {
constexpr int kViewW = Camera::kViewWidthPx, kViewH = Camera::kViewHeightPx;
constexpr int kLargestStartScale = 4;

// An OpenGL renderer on a software rasterizer (a virtual X server, a machine without a
// GPU driver) burns far more CPU than SDL's own software renderer for our small frames.
bool onSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const unsigned char* name = getString(0x1F01);  // GL_RENDERER
  if (!name) return false;
  std::string gl(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (gl.find(soft) != std::string::npos) return true;
  return false;
}
}  // namespace

SdlWindow::~SdlWindow() {
  if (view_) SDL_DestroyTexture(view_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

int SdlWindow::scaleFor(int w, int h) { return ViewFrame::fit(w, h, w, h).scale; }

bool SdlWindow::open(std::string& error) {
  // Start at the largest whole scale that fits the screen.
  int scale = 3;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    scale = std::clamp(std::min(usable.w / kViewW, usable.h / kViewH), 1, kLargestStartScale);
  window_ = SDL_CreateWindow("Gridkeep", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kViewW * scale, kViewH * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kViewW, kViewH);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && onSoftwareGl(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (!renderer_) {
    // The window's own pixels, not a texture of a GL context, behind the software renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // The view in the window's own pixel format and without blending: scaling it up is then
  // a plain copy.
  Uint32 format = SDL_GetWindowPixelFormat(window_);
  if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format)) format = SDL_PIXELFORMAT_ARGB8888;
  view_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, kViewW, kViewH);
  if (!view_) view_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kViewW, kViewH);
  if (!view_) {
    error = std::string("cannot create the view texture: ") + SDL_GetError();
    return false;
  }
  SDL_SetTextureBlendMode(view_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(view_, SDL_ScaleModeNearest);
  return true;
}

std::string SdlWindow::rendererName() const {
  SDL_RendererInfo info;
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

void SdlWindow::setFullScreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::write(std::string("display: cannot change the screen mode: ") + SDL_GetError());
    return;
  }
  fullScreen_ = on;
}

void SdlWindow::apply(const DisplayMode& request) {
  if (request == lastRequest_) return;
  lastRequest_ = request;
  if (request.fullScreen) {
    // Full screen takes the desktop's own mode; the pixel art scales to it.
    setFullScreen(true);
    return;
  }
  if (fullScreen_) setFullScreen(false);
  int w = request.width, h = request.height;
  SDL_Rect usable;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) == 0) {
    w = std::min(w, usable.w);
    h = std::min(h, usable.h);
  }
  SDL_SetWindowSize(window_, std::max(w, kViewW), std::max(h, kViewH));
}

DisplayMode SdlWindow::mode() const {
  DisplayMode m;
  SDL_GetWindowSize(window_, &m.width, &m.height);
  m.fullScreen = fullScreen_;
  return m;
}

void SdlWindow::draw(const DrawList& list, const SpriteTextures& textures, TextTextures* text) {
  SDL_SetRenderTarget(renderer_, view_);
  textures.drawWorld(renderer_, list);
  SDL_SetRenderTarget(renderer_, nullptr);

  int outW = 0, outH = 0, winW = 0, winH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_GetWindowSize(window_, &winW, &winH);
  const ViewFrame frame = ViewFrame::fit(outW, outH, winW, winH);
  SDL_Rect dst{frame.left, frame.top, frame.width, frame.height};
  // Black bars around the view (filled every frame: a back buffer keeps nothing).
  SDL_Rect bars[4] = {{0, 0, outW, dst.y},
                      {0, dst.y + dst.h, outW, outH - dst.y - dst.h},
                      {0, dst.y, dst.x, dst.h},
                      {dst.x + dst.w, dst.y, outW - dst.x - dst.w, dst.h}};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  for (const SDL_Rect& r : bars)
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
  SDL_RenderCopy(renderer_, view_, nullptr, &dst);

  // The world's texts over the world, then the UI: its images and texts in one order, so
  // a panel covers the texts of what lies under it.
  if (text) {
    text->beginDraw();
    for (const TextItem& t : list.text) text->drawText(renderer_, t, frame);
  }
  forEachUiRun(
      list,
      [&](const UiQuad* first, size_t count) {
        textures.drawUi(renderer_, first, count, frame.outputPerWindow, frame.windowHeight);
      },
      [&](const TextItem& t) {
        if (text) text->drawText(renderer_, t, frame);
      });
  if (text) text->endDraw(renderer_);
  if (!list.gui.empty()) drawGuiCircles(renderer_, list.gui, frame.outputPerWindow, frame.windowHeight);
}

bool SdlWindow::readPixels(std::vector<uint8_t>& rgb, int& width, int& height, std::string& error) {
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  rgb.resize(size_t(width) * size_t(height) * 3);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) != 0) {
    error = std::string("cannot read the frame back: ") + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace host
