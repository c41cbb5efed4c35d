#include "host/sdl/sdl_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "host/log.h"
#include "host/settings.h"
#include "host/render/camera.h"
#include "host/render/pixel_replication.h"
#include "host/render/solid_fill.h"
#include "host/render/view_damage.h"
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
  return createView(error);
}

bool SdlWindow::createView(std::string& error) {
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

bool SdlWindow::remakeTextures(bool texturesGone, std::string& error) {
  if (!texturesGone) {
    if (upscaled_) SDL_DestroyTexture(upscaled_);
    if (view_) SDL_DestroyTexture(view_);
  }
  upscaled_ = view_ = nullptr;
  upscaledFactor_ = 0;
  invalidate();
  return createView(error);
}

bool SdlWindow::replaceRenderer(std::string& error) {
  SDL_DestroyRenderer(renderer_);  // frees every texture made on it
  renderer_ = nullptr;
  upscaled_ = view_ = nullptr;
  upscaledFactor_ = 0;
  software_ = -1;
  invalidate();
  if (!createRenderer()) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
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
  // Before the view is the target: the software renderer's output is its target's size.
  const ViewFrame frame = this->frame();
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (software_ < 0) software_ = rendererName() == "software";
  SDL_SetRenderTarget(renderer_, view_);
  ownPicture_ = software_ && !frame.smooth && drawOwnPicture(list, textures, text, frame, outW, outH);
  if (ownPicture_) return;
  shownValid_ = false;
  viewValid_ = false;
  SDL_SetRenderTarget(renderer_, view_);
  textures.drawWorld(renderer_, list);
  SDL_SetRenderTarget(renderer_, nullptr);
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

namespace {
// The output pixels a rectangle of window pixels (from the lower-left corner, y up) may
// touch once the renderer has rounded it.
PixelRect coverOf(float x, float y, float w, float h, float scale, float windowHeight) {
  const float left = x * scale, top = (windowHeight - y - h) * scale;
  const int x0 = int(std::floor(left)) - 1, y0 = int(std::floor(top)) - 1;
  const int x1 = int(std::ceil(left + w * scale)) + 1, y1 = int(std::ceil(top + h * scale)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void SdlWindow::listOver(const DrawList& list, TextTextures* text, const ViewFrame& frame) {
  over_.clear();
  // A text that draws clips what follows it as in draw(): on after a world text, off after a
  // screen text; a text that draws nowhere (outside the view) still counts.
  bool clipped = false;
  if (text) {
    text->beginDraw();
    for (size_t i = 0; i < list.text.size(); ++i) {
      PixelRect box;
      if (!text->box(renderer_, list.text[i], frame, box)) continue;
      clipped = true;
      over_.push_back({OverKind::WorldText, uint32_t(i), box, true, false});
    }
  }
  // The UI in forEachUiRun's order.
  auto image = [&](size_t i) {
    const UiQuad& q = list.ui[i];
    over_.push_back({OverKind::Image, uint32_t(i), coverOf(q.x, q.y, q.w, q.h, frame.outputPerWindow, frame.windowHeight),
                     clipped, q.sprite >= 0});
  };
  size_t drawn = 0;
  for (size_t i = 0; i < list.uiText.size(); ++i) {
    for (const size_t upTo = std::min(list.uiText[i].afterImages, list.ui.size()); drawn < upTo; ++drawn) image(drawn);
    PixelRect box;
    if (!text || !text->box(renderer_, list.uiText[i].text, frame, box)) continue;
    clipped = false;
    over_.push_back({OverKind::UiText, uint32_t(i), box, false, false});
  }
  for (; drawn < list.ui.size(); ++drawn) image(drawn);
  if (!list.gui.empty()) {
    PixelRect box;
    for (const GuiCircle& c : list.gui) {
      const float r = c.radius + 2;
      box = unite(box, coverOf(c.x - r, c.y - r, 2 * r, 2 * r, frame.outputPerWindow, frame.windowHeight));
    }
    over_.push_back({OverKind::Controls, 0, box, false, false});  // after endDraw
  }
}

bool SdlWindow::sameOver(const DrawList& list, size_t i) const {
  const Over& now = over_[i];
  const Over& was = shownOver_[i];
  if (now.kind != was.kind || now.index != was.index || !(now.box == was.box) || now.clipped != was.clipped) return false;
  switch (now.kind) {
    case OverKind::WorldText: return list.text[now.index] == shownText_[was.index];
    case OverKind::Image: return list.ui[now.index] == shownUi_[was.index];
    case OverKind::UiText: return list.uiText[now.index].text == shownUiText_[was.index].text;
    case OverKind::Controls: return list.gui == shownControls_;
  }
  return false;
}

void SdlWindow::paint(SDL_Surface* surface, const PixelRect& r, const ViewFrame& frame) {
  const PixelRect picture{frame.left, frame.top, frame.width, frame.height};
  const PixelRect inside = intersect(r, picture);
  uint32_t* pixels = static_cast<uint32_t*>(surface->pixels);
  const int pitch = surface->pitch / 4;
  // The black bars' part: above, below, left and right of the picture's part. Written
  // here, not with SDL_FillRect, which keeps to the clip the renderer left on the surface.
  const uint32_t black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
  auto fill = [&](const PixelRect& b) {
    for (int y = b.y; y < b.y + b.h; ++y) std::fill_n(pixels + long(y) * pitch + b.x, b.w, black);
  };
  if (inside.empty()) {
    fill(r);
  } else {
    fill({r.x, r.y, r.w, inside.y - r.y});
    fill({r.x, inside.y + inside.h, r.w, r.y + r.h - inside.y - inside.h});
    fill({r.x, inside.y, inside.x - r.x, inside.h});
    fill({inside.x + inside.w, inside.y, r.x + r.w - inside.x - inside.w, inside.h});
    replicatePixels(viewNow_.data(), kViewW, frame.scale, pixels, pitch, frame.left, frame.top, inside);
  }
}

bool SdlWindow::drawView(const DrawList& list, const SpriteTextures& textures, Uint32 format) {
  const std::vector<DrawItem>& now = list.world;
  // Cells on the world's tile grid (the first item is a tile where there are tiles), so a
  // tile covers one cell and a change spreads no further than it must.
  constexpr int kCell = 16;
  const int anchorX = now.empty() ? 0 : ((now[0].x % kCell) + kCell) % kCell;
  const int anchorY = now.empty() ? 0 : ((now[0].y % kCell) + kCell) % kCell;
  viewDamage_.reset(kViewW, kViewH, anchorX, anchorY, kCell);
  const int dx = list.scrollX - shownScrollX_, dy = list.scrollY - shownScrollY_;
  const bool whole = !viewValid_ || !(list.background == shownBackground_) ||
                     viewNow_.size() != size_t(kViewW) * kViewH || std::abs(dx) >= kViewW || std::abs(dy) >= kViewH;
  viewMoved_ = !whole && (dx != 0 || dy != 0);
  if (whole) {
    viewDamage_.markAll();
  } else {
    // The view as it was, moved with the world; then only what is not the same again.
    if (viewMoved_) shiftPixels(viewNow_.data(), kViewW, kViewH, dx, dy);
    changes_.mark(shownWorld_, now, dx, dy, kViewW, kViewH, viewDamage_);
  }
  itemBoxes_.clear();
  for (const DrawItem& d : now) itemBoxes_.push_back(reachOf(d));
  if (!whole) viewDamage_.spread(itemBoxes_);
  viewDamage_.rects(viewRects_);

  if (whole) {
    textures.drawWorld(renderer_, list);
  } else if (!viewRects_.empty()) {
    // The background afresh, then every item on it whole (each lies wholly inside).
    sdlRects_.clear();
    for (const PixelRect& r : viewRects_) sdlRects_.push_back({r.x, r.y, r.w, r.h});
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, list.background.r, list.background.g, list.background.b, 255);
    SDL_RenderFillRects(renderer_, sdlRects_.data(), int(sdlRects_.size()));
    redrawnItems_.clear();
    for (size_t i = 0; i < now.size(); ++i)
      if (viewDamage_.touches(itemBoxes_[i])) redrawnItems_.push_back(uint32_t(i));
    textures.drawItems(renderer_, now, redrawnItems_);
  }
  // Our copy of the view follows it.
  viewNow_.resize(size_t(kViewW) * kViewH);
  for (const PixelRect& r : viewRects_) {
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    if (SDL_RenderReadPixels(renderer_, &rect, format, &viewNow_[size_t(r.y) * kViewW + size_t(r.x)], kViewW * 4) != 0) {
      viewValid_ = false;
      return false;
    }
  }
  shownWorld_ = now;
  shownBackground_ = list.background;
  shownScrollX_ = list.scrollX;
  shownScrollY_ = list.scrollY;
  viewValid_ = true;
  return true;
}

bool SdlWindow::drawOwnPicture(const DrawList& list, const SpriteTextures& textures, TextTextures* text,
                               const ViewFrame& frame, int outW, int outH) {
  // The window's pixels in the view's format: whole-factor scaling is then a plain copy.
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  SDL_QueryTexture(view_, &format, nullptr, nullptr, nullptr);
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->format->format != format || surface->format->BytesPerPixel != 4 || surface->pitch % 4 != 0 ||
      surface->w != outW || surface->h != outH || frame.left < 0 || frame.top < 0 ||
      frame.left + frame.width > outW || frame.top + frame.height > outH)
    return false;
  if (!drawView(list, textures, format)) return false;
  SDL_SetRenderTarget(renderer_, nullptr);

  // What changed since the frame on screen.
  constexpr int kCell = 16;  // view pixels
  const int cell = kCell * frame.scale;
  damage_.reset(outW, outH, frame.left, frame.top, cell);
  const ShownPlace place{surface, surface->pixels, outW, outH, frame.left, frame.top, frame.scale};
  listOver(list, text, frame);
  if (!shownValid_ || !(place == shownPlace_) || viewShown_.size() != viewNow_.size()) {
    damage_.markAll();
    viewShown_ = viewNow_;
  } else {
    // Only where the view was drawn again can it differ from the one shown, or anywhere
    // when it moved.
    for (int cy = 0; cy * kCell < kViewH; ++cy) {
      const int y1 = std::min(kViewH, (cy + 1) * kCell);
      for (int cx = 0; cx * kCell < kViewW; ++cx) {
        const int w = std::min(kViewW - cx * kCell, kCell);
        if (!viewMoved_ && !viewDamage_.touches({cx * kCell, cy * kCell, w, y1 - cy * kCell})) continue;
        for (int y = cy * kCell; y < y1; ++y) {
          const size_t at = size_t(y) * kViewW + size_t(cx * kCell);
          if (std::memcmp(&viewNow_[at], &viewShown_[at], size_t(w) * 4) != 0) {
            damage_.mark({frame.left + cx * cell, frame.top + cy * cell, cell, cell});
            for (int row = y; row < y1; ++row) {  // the rows above it are the same already
              const size_t from = size_t(row) * kViewW + size_t(cx * kCell);
              std::memcpy(&viewShown_[from], &viewNow_[from], size_t(w) * 4);
            }
            break;
          }
        }
      }
    }
    if (over_.size() == shownOver_.size()) {
      for (size_t i = 0; i < over_.size(); ++i)
        if (!sameOver(list, i)) {
          damage_.mark(over_[i].box);
          damage_.mark(shownOver_[i].box);
        }
    } else {
      for (const Over& o : over_) damage_.mark(o.box);
      for (const Over& o : shownOver_) damage_.mark(o.box);
    }
  }
  overBoxes_.clear();
  for (const Over& o : over_)
    if (o.whole) overBoxes_.push_back(o.box);
  damage_.spread(overBoxes_);
  damage_.rects(damaged_);

  // The damaged cells afresh: the bars black, the view scaled up.
  if (!damaged_.empty()) {
    const bool lock = SDL_MUSTLOCK(surface);
    if (lock && SDL_LockSurface(surface) != 0) return false;
    for (const PixelRect& r : damaged_) paint(surface, r, frame);
    if (lock) SDL_UnlockSurface(surface);
  }
  // Then what lies over them, in drawing order. A sprite image lies wholly on the damage
  // and is drawn whole, clipped as draw() clips it; everything else (plain rectangles,
  // texts, the controls) comes out the same pixel by pixel when cut, so it is drawn on
  // the damaged rectangles only. Plain rectangles are blended straight into the window's
  // pixels, as SDL would blend them.
  const Uint32 windowFormat = surface->format->format;
  const bool ownFill = windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_ARGB8888;
  const PixelRect view{frame.left, frame.top, frame.width, frame.height};
  auto clipTo = [&](const PixelRect& r) {
    const SDL_Rect c{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(renderer_, &c);
  };
  for (const Over& o : over_) {
    if (!damage_.touches(o.box)) continue;
    if (o.whole) {
      if (o.clipped) clipTo(view);
      else SDL_RenderSetClipRect(renderer_, nullptr);
      textures.drawUi(renderer_, &list.ui[o.index], 1, frame.outputPerWindow, frame.windowHeight);
      continue;
    }
    std::optional<SolidFill> fill;  // made for the first damaged rectangle it covers
    for (const PixelRect& r : damaged_) {
      PixelRect area = intersect(r, o.box);
      if (o.clipped) area = intersect(area, view);
      if (area.empty()) continue;
      switch (o.kind) {
        case OverKind::WorldText:
          clipTo(area);
          text->drawTextAsClipped(renderer_, list.text[o.index], frame);
          break;
        case OverKind::UiText:
          clipTo(area);
          text->drawTextAsClipped(renderer_, list.uiText[o.index].text, frame);
          break;
        case OverKind::Image: {
          const UiQuad& q = list.ui[o.index];
          const float k = frame.outputPerWindow;
          if (ownFill) {
            if (!fill) {
              fill.emplace(q.color, windowFormat == SDL_PIXELFORMAT_ARGB8888);
              SDL_RenderFlush(renderer_);  // what the renderer has queued goes under it
            }
            fill->blend(static_cast<uint32_t*>(surface->pixels), surface->pitch / 4,
                        intersect(area, fillRectOf(q.x * k, (frame.windowHeight - q.y - q.h) * k, q.w * k, q.h * k)));
          } else {
            clipTo(area);
            textures.drawUi(renderer_, &q, 1, k, frame.windowHeight);
          }
          break;
        }
        case OverKind::Controls:
          clipTo(area);
          drawGuiCircles(renderer_, list.gui, frame.outputPerWindow, frame.windowHeight);
          break;
      }
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (text) text->endDraw(renderer_);

  unsent_.insert(unsent_.end(), damaged_.begin(), damaged_.end());
  shownPlace_ = place;
  shownText_ = list.text;
  shownUi_ = list.ui;
  shownUiText_ = list.uiText;
  shownControls_ = list.gui;
  shownOver_.swap(over_);
  shownValid_ = true;
  return true;
}

void SdlWindow::present() {
  if (!ownPicture_) {
    unsent_.clear();
    SDL_RenderPresent(renderer_);
    return;
  }
  // Only what changed goes to the screen.
  SDL_RenderFlush(renderer_);
  if (unsent_.empty()) return;
  sendRects_.clear();
  for (const PixelRect& r : unsent_) sendRects_.push_back({r.x, r.y, r.w, r.h});
  SDL_UpdateWindowSurfaceRects(window_, sendRects_.data(), int(sendRects_.size()));
  unsent_.clear();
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
