#include "host/sdl/sdl_window.h"

#include <algorithm>

#include "host/log.h"
#include "host/settings.h"
#include "host/render/camera.h"
#include "host/render/view_frame.h"
#include "host/sdl/renderer_choice.h"
#include "host/sdl/sprite_textures.h"
#include "host/sdl/text_textures.h"
#include "host/sdl/window_manager.h"

namespace host {

namespace {
constexpr int kViewW = Camera::kViewWidthPx, kViewH = Camera::kViewHeightPx;
constexpr int kLargestStartScale = 4;
constexpr int kRefitFrames = 30;  // a window manager frames a window within half a second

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
  if (upscaled_) SDL_DestroyTexture(upscaled_);
  if (view_) SDL_DestroyTexture(view_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

int SdlWindow::scaleFor(int w, int h) { return ViewFrame::fit(w, h, w, h).scale; }

namespace {
PixelSize desktopSize(int display) {
  SDL_DisplayMode d;
  if (SDL_GetDesktopDisplayMode(display, &d) != 0) return {};
  return {d.w, d.h};
}

std::optional<SDL_DisplayMode> closestMode(int display, PixelSize size) {
  SDL_DisplayMode want{}, got{};
  want.w = size.width;
  want.h = size.height;
  if (!SDL_GetClosestDisplayMode(display, &want, &got)) return std::nullopt;
  return got;
}
}  // namespace

bool SdlWindow::open(std::string& error) {
  // The start modes of the game; without them, the largest whole scale that fits the screen.
  int scale = 3;
  SDL_Rect usable;
  const bool haveUsable = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  if (haveUsable) scale = std::clamp(std::min(usable.w / kViewW, usable.h / kViewH), 1, kLargestStartScale);
  PixelSize size{kViewW * scale, kViewH * scale};
  bool full = false;
  const std::vector<PixelSize>& rows = Display::startRows();
  if (!rows.empty()) {
    full = Display::startFullScreen();
    const PixelSize smallest{kViewW, kViewH};
    int row = nearestShowableRow(rows, Display::startPreferred(), [&](PixelSize s) {
      if (full) return closestMode(0, s).has_value();
      return !haveUsable || !fitWindowed(s, {usable.w, usable.h}, {}, smallest).reduced;
    });
    if (row < 0) {
      row = int(rows.size()) - 1;  // nothing fits: the smallest, scaled to what there is
      Log::write("display: the display shows none of the sizes; starting at " + sizeText(rows[size_t(row)]));
    } else if (row != Display::startPreferred()) {
      Log::write("display: the display cannot show " + sizeText(rows[size_t(Display::startPreferred())]) +
                 (full ? " full screen" : " windowed") + "; starting at " + sizeText(rows[size_t(row)]));
    }
    Display::setStartRow(row);
    size = rows[size_t(row)];
  }
  PixelSize windowed = size;
  if (haveUsable) windowed = fitWindowed(size, {usable.w, usable.h}, {}, {kViewW, kViewH}).size;
  // Without a window manager SDL's full screen only waits a tenth of a second for one to
  // answer: a window that covers the screen from the start is the same picture, at once.
  std::optional<FullScreenMode> covering;
  SDL_Rect bounds{};
  if (full) {
    const FullScreenMode m = fullScreenModeFor(0, size);
    if (m.plan.desktop && SDL_GetDisplayBounds(0, &bounds) == 0 && x11WindowManagerRunning() == false) covering = m;
  }
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (covering)
    window_ = SDL_CreateWindow("Gridkeep", bounds.x, bounds.y, covering->plan.mode.width, covering->plan.mode.height, flags);
  else
    window_ = SDL_CreateWindow("Gridkeep", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed.width,
                               windowed.height, flags | (full ? SDL_WINDOW_HIDDEN : 0));
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  if (covering) {
    fullScreen_ = true;
    logFullScreen(size, *covering);
  } else if (full) {
    enterFullScreen(size);
    SDL_ShowWindow(window_);
  }
  lastRequest_ = {size.width, size.height, full};
  SDL_SetWindowMinimumSize(window_, kViewW, kViewH);
  if (!createRenderer()) {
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

bool SdlWindow::createRenderer() {
  RendererFacts facts;
  if (const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) facts.driverOverride = named;
#ifdef __linux__
  facts.gpuNodes = findGpuNodes();
#else
  facts.nodesMeanGpu = false;
#endif
  Settings& store = Settings::shared();
  if (store.hasKey(kSoftwareGlKey)) facts.softwareGl = store.getFloat(kSoftwareGlKey);
  const RendererChoice choice = chooseRenderer(facts);
  rendererReason_ = choice.reason;

  const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
  if (choice.plan == RendererPlan::Named) renderer_ = SDL_CreateRenderer(window_, -1, accelerated);
  if (choice.plan == RendererPlan::Accelerated) {
    renderer_ = SDL_CreateRenderer(window_, -1, accelerated);
    if (renderer_) {
      const bool software = onSoftwareGl(renderer_);
      if (software) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        rendererReason_ = "OpenGL is a software rasterizer";
      }
      // Remembered for the next start on these device nodes; a real GPU forgets it again.
      const float print = nodesFingerprint(facts.gpuNodes);
      if (software && facts.gpuNodes.size() && facts.softwareGl != print) {
        store.setFloat(kSoftwareGlKey, print);
        store.save();
      } else if (!software && facts.softwareGl) {
        store.deleteKey(kSoftwareGlKey);
        store.save();
      }
    }
  }
  if (!renderer_) {
    // The window's own pixels behind the software renderer: left to itself SDL would
    // first try a GL context to put them in a texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  return renderer_ != nullptr;
}

std::string SdlWindow::rendererName() const {
  SDL_RendererInfo info;
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

int SdlWindow::displayIndex() const {
  const int d = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  return d < 0 ? 0 : d;
}

SdlWindow::FullScreenMode SdlWindow::fullScreenModeFor(int display, PixelSize size) {
  FullScreenMode m;
  m.closest = closestMode(display, size);
  m.plan = planFullScreen(m.closest ? std::optional<PixelSize>(PixelSize{m.closest->w, m.closest->h}) : std::nullopt,
                          desktopSize(display));
  return m;
}

void SdlWindow::logFullScreen(PixelSize size, const FullScreenMode& m) {
  std::string how =
      m.plan.desktop ? "the desktop's own mode " + sizeText(m.plan.mode) : "display mode " + sizeText(m.plan.mode);
  if (!m.closest) how = "the desktop's own mode " + sizeText(m.plan.mode) + " (no display mode is that large)";
  Log::write("display: full screen for " + sizeText(size) + " in " + how);
}

bool SdlWindow::enterFullScreen(PixelSize size) {
  const FullScreenMode m = fullScreenModeFor(displayIndex(), size);
  int fault = 0;
  if (m.plan.desktop) {
    fault = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    fault = SDL_SetWindowDisplayMode(window_, &*m.closest);
    if (fault == 0) fault = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
  }
  if (fault != 0) {
    Log::write(std::string("display: cannot change the screen mode: ") + SDL_GetError());
    return false;
  }
  fullScreen_ = true;
  logFullScreen(size, m);
  return true;
}

void SdlWindow::leaveFullScreen() {
  if (!fullScreen_) return;
  if (SDL_SetWindowFullscreen(window_, 0) != 0) {
    Log::write(std::string("display: cannot change the screen mode: ") + SDL_GetError());
    return;
  }
  fullScreen_ = false;
}

PixelSize SdlWindow::windowFrame() {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!fullScreen_ && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0)
    frame_ = {left + right, top + bottom};
  return frame_;
}

void SdlWindow::apply(const DisplayMode& request) {
  if (request == lastRequest_) return;
  lastRequest_ = request;
  const PixelSize size{request.width, request.height};
  if (request.fullScreen) {
    enterFullScreen(size);
    return;
  }
  const PixelSize frame = windowFrame();  // seen while windowed: a full-screen window has none
  leaveFullScreen();
  setWindowed(size, frame);
  // Not yet seen windowed: wait a little for the window manager's frame, then fit again.
  refitFrames_ = frame == PixelSize{} ? kRefitFrames : 0;
  refitRequest_ = size;
}

void SdlWindow::setWindowed(PixelSize size, PixelSize frame) {
  PixelSize fitted{std::max(size.width, kViewW), std::max(size.height, kViewH)};
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(displayIndex(), &usable) == 0) {
    const WindowFit fit = fitWindowed(size, {usable.w, usable.h}, frame, {kViewW, kViewH});
    if (fit.reduced)
      Log::write("display: a " + sizeText(size) + " window does not fit the desktop (" +
                 sizeText({usable.w, usable.h}) + " usable, " + sizeText(frame) + " of frame); windowed at " +
                 sizeText(fit.size));
    fitted = fit.size;
  }
  SDL_SetWindowSize(window_, fitted.width, fitted.height);
  SDL_SetWindowPosition(window_, int(SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex())),
                        int(SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex())));
  Log::write("display: windowed at " + sizeText(fitted));
}

void SdlWindow::refit() {
  if (refitFrames_ <= 0) return;
  if (fullScreen_) {
    refitFrames_ = 0;
    return;
  }
  --refitFrames_;
  const PixelSize frame = windowFrame();
  if (frame == PixelSize{}) return;
  refitFrames_ = 0;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(displayIndex(), &usable) != 0) return;
  if (fitWindowed(refitRequest_, {usable.w, usable.h}, frame, {kViewW, kViewH}).reduced) setWindowed(refitRequest_, frame);
}

DisplayMode SdlWindow::mode() const {
  DisplayMode m;
  SDL_GetWindowSize(window_, &m.width, &m.height);
  m.fullScreen = fullScreen_;
  return m;
}

ViewFrame SdlWindow::frame() const {
  int outW = 0, outH = 0, winW = 0, winH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_GetWindowSize(window_, &winW, &winH);
  return ViewFrame::fit(outW, outH, winW, winH);
}

ScreenRect SdlWindow::picture() const { return frame().picture(); }

void SdlWindow::draw(const DrawList& list, const SpriteTextures& textures, TextTextures* text) {
  SDL_SetRenderTarget(renderer_, view_);
  textures.drawWorld(renderer_, list);
  SDL_SetRenderTarget(renderer_, nullptr);

  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const ViewFrame frame = this->frame();
  const SDL_Rect dst{frame.left, frame.top, frame.width, frame.height};
  SDL_Texture* picture = view_;
  if (frame.smooth) {
    // Sharp-bilinear: nearest-neighbour up to the next whole factor, then smoothed down.
    if (upscaledFactor_ != frame.scale) {
      if (upscaled_) SDL_DestroyTexture(upscaled_);
      Uint32 format = SDL_PIXELFORMAT_ARGB8888;
      SDL_QueryTexture(view_, &format, nullptr, nullptr, nullptr);
      upscaled_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, kViewW * frame.scale,
                                    kViewH * frame.scale);
      upscaledFactor_ = upscaled_ ? frame.scale : 0;
      if (upscaled_) {
        SDL_SetTextureBlendMode(upscaled_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(upscaled_, SDL_ScaleModeLinear);
      }
    }
    if (upscaled_) {
      SDL_SetRenderTarget(renderer_, upscaled_);
      SDL_RenderCopy(renderer_, view_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      picture = upscaled_;
    }
  }
  // Black bars around the view (filled every frame: a back buffer keeps nothing).
  SDL_Rect bars[4] = {{0, 0, outW, dst.y},
                      {0, dst.y + dst.h, outW, outH - dst.y - dst.h},
                      {0, dst.y, dst.x, dst.h},
                      {dst.x + dst.w, dst.y, outW - dst.x - dst.w, dst.h}};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  for (const SDL_Rect& r : bars)
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
  SDL_RenderCopy(renderer_, picture, nullptr, &dst);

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
