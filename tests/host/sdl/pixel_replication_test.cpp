// Our whole-factor scaling of the view against SDL's nearest-neighbour scaling on the
// software renderer (what the window drew with before): the same pixels at 1x to 4x, in
// windows of exact and odd sizes, and any part of the picture alone gives the same pixels
// as the whole. Built only where the tests link the SDL back-end.
#ifdef GRIDKEEP_HAVE_SDL

#include "host/render/pixel_replication.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/render/camera.h"
#include "host/render/view_frame.h"

namespace {

constexpr int kW = host::Camera::kViewWidthPx, kH = host::Camera::kViewHeightPx;

std::vector<uint32_t> randomView(uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> v(size_t(kW) * kH);
  for (uint32_t& p : v) p = rng() & 0xFFFFFF;
  return v;
}

// The picture as SDL's software renderer scales the view into an output of w x h.
std::vector<uint32_t> sdlScaled(const std::vector<uint32_t>& view, int w, int h, const host::ViewFrame& f) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, kW, kH);
  SDL_UpdateTexture(t, nullptr, view.data(), kW * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const SDL_Rect dst{f.left, f.top, f.width, f.height};
  SDL_RenderCopy(r, t, nullptr, &dst);
  SDL_RenderFlush(r);
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[size_t(y) * size_t(w) + size_t(x)] =
          static_cast<const uint32_t*>(out->pixels)[size_t(y) * size_t(out->pitch / 4) + size_t(x)] & 0xFFFFFF;
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(out);
  return pixels;
}

TEST(PixelReplication, MatchesSdlNearestScalingAtWholeFactors) {
  struct Case {
    int w, h, scale;
  } cases[] = {
      {384, 216, 1},   {768, 432, 2},   {1152, 648, 3}, {1536, 864, 4}, {1280, 720, 3},
      {1283, 731, 3},  {801, 499, 2},   {1700, 999, 4}, {777, 1001, 2}, {1921, 1081, 5},
  };
  const std::vector<uint32_t> view = randomView(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const host::ViewFrame f = host::ViewFrame::fit(c.w, c.h, c.w, c.h);
    ASSERT_FALSE(f.smooth);
    ASSERT_EQ(f.scale, c.scale);
    const std::vector<uint32_t> expected = sdlScaled(view, c.w, c.h, f);
    std::vector<uint32_t> ours(size_t(c.w) * size_t(c.h), 0);
    host::replicatePixels(view.data(), kW, f.scale, ours.data(), c.w, f.left, f.top, {f.left, f.top, f.width, f.height});
    size_t differing = 0;
    for (size_t i = 0; i < ours.size(); ++i) differing += ours[i] != expected[i];
    EXPECT_EQ(differing, 0u);
  }
}

TEST(PixelReplication, APartGivesThePixelsOfTheWholeAndNothingElse) {
  const std::vector<uint32_t> view = randomView(2);
  std::mt19937 rng(3);
  for (int factor = 1; factor <= 5; ++factor) {
    SCOPED_TRACE("factor " + std::to_string(factor));
    const int w = kW * factor + 31, h = kH * factor + 17, left = 13, top = 9;
    std::vector<uint32_t> whole(size_t(w) * size_t(h), 0);
    host::replicatePixels(view.data(), kW, factor, whole.data(), w, left, top, {left, top, kW * factor, kH * factor});
    for (int round = 0; round < 20; ++round) {
      // Any rectangle of the picture, its edges cutting blocks or not.
      const int x0 = left + int(rng() % uint32_t(kW * factor)), y0 = top + int(rng() % uint32_t(kH * factor));
      const int x1 = x0 + 1 + int(rng() % uint32_t(left + kW * factor - x0));
      const int y1 = y0 + 1 + int(rng() % uint32_t(top + kH * factor - y0));
      std::vector<uint32_t> part(whole.size(), 0xDEADBEEF);
      host::replicatePixels(view.data(), kW, factor, part.data(), w, left, top, {x0, y0, x1 - x0, y1 - y0});
      size_t wrong = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const size_t i = size_t(y) * size_t(w) + size_t(x);
          const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
          wrong += part[i] != (inside ? whole[i] : 0xDEADBEEF);
        }
      EXPECT_EQ(wrong, 0u) << x0 << "," << y0 << " to " << x1 << "," << y1;
    }
  }
}

}  // namespace

#endif  // GRIDKEEP_HAVE_SDL
