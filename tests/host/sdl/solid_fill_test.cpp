// Our blended fill of a plain UI rectangle against SDL's software renderer, which drew it
// before: the same pixels for every alpha over every channel value, on windows with and
// without an alpha channel, for rectangles of any float corners and sizes, clipped or not.
// Built only where the tests link the SDL back-end.
#ifdef GRIDKEEP_HAVE_SDL

#include "host/render/solid_fill.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr int kW = 256, kH = 256;

struct Target {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  explicit Target(Uint32 format) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  uint32_t* pixels() const { return static_cast<uint32_t*>(surface->pixels); }
  int pitch() const { return surface->pitch / 4; }
};

// Every value of every channel somewhere: red runs along x, green down y, blue and alpha mixed.
void fillPattern(const Target& t, uint32_t salt) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      t.pixels()[y * t.pitch() + x] = uint32_t((x * 7 + y + salt) & 255) << 24 | uint32_t(x) << 16 |
                                      uint32_t(y) << 8 | uint32_t((x ^ y ^ salt) & 255);
}

TEST(SolidFill, BlendsAsSdlsSoftwareRendererDoes) {
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    const bool alphaChannel = format == SDL_PIXELFORMAT_ARGB8888;
    Target sdl(format), ours(format);
    std::mt19937 rng(5);
    for (int round = 0; round < 400; ++round) {
      const host::Rgba8 c{uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(round < 256 ? round : rng())};
      fillPattern(sdl, uint32_t(round));
      fillPattern(ours, uint32_t(round));
      if (!alphaChannel)  // SDL keeps nothing in the unused byte once it has written a pixel
        for (Target* t : {&sdl, &ours})
          for (int i = 0; i < kW * kH; ++i) t->pixels()[i] &= 0xFFFFFF;
      // Any float rectangle, partly outside or not; now and then clipped.
      const float x = float(int(rng() % 400) - 100) / 1.37f, y = float(int(rng() % 400) - 100) / 1.91f;
      const float w = float(rng() % 300) / 1.13f, h = float(rng() % 300) / 1.07f;
      const bool clip = round % 3 == 0;
      const SDL_Rect clipRect{17, 23, 190, 170};
      SDL_RenderSetClipRect(sdl.renderer, clip ? &clipRect : nullptr);
      SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(sdl.renderer, c.r, c.g, c.b, c.a);
      const SDL_FRect rect{x, y, w, h};
      SDL_RenderFillRectF(sdl.renderer, &rect);
      SDL_RenderFlush(sdl.renderer);
      host::PixelRect area = host::intersect(host::fillRectOf(x, y, w, h), {0, 0, kW, kH});
      if (clip) area = host::intersect(area, {clipRect.x, clipRect.y, clipRect.w, clipRect.h});
      host::SolidFill(c, alphaChannel).blend(ours.pixels(), ours.pitch(), area);
      int wrong = 0;
      for (int i = 0; i < kW * kH; ++i) wrong += sdl.pixels()[i] != ours.pixels()[i];
      ASSERT_EQ(wrong, 0) << "round " << round << ": " << x << "," << y << " " << w << "x" << h << " colour "
                          << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
    }
  }
}

}  // namespace

#endif  // GRIDKEEP_HAVE_SDL
