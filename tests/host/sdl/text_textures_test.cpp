// Texts rendered with the real font onto a software renderer: drawn where they are placed,
// world texts kept inside the view, textures cached while used and dropped when stale; a
// font that does not open draws nothing. Built only where the tests link the SDL back-end.
#ifdef GRIDKEEP_HAVE_SDL

#include "host/sdl/text_textures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/log.h"
#include "host/render/display_config.h"

namespace {

class TextTexturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(host::DisplayConfig::kDefaultFont)) GTEST_SKIP() << "the default font is not installed";
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    host::Log::clear();
  }
  void TearDown() override {
    text.reset();  // its textures go before their renderer
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  void clearSurface() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  // Lit pixels in a rectangle of the surface.
  int litIn(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(kH, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(kW, x1); ++x) {
        uint32_t p = static_cast<const uint32_t*>(surface->pixels)[size_t(y) * size_t(surface->pitch / 4) + size_t(x)];
        if ((p & 0xFFFFFF) != 0) ++n;
      }
    return n;
  }

  static constexpr int kW = 400, kH = 300;  // room for the view at scale 1 and bars: 8 pixels left and right, 42 above and below
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<host::TextTextures> text = std::make_unique<host::TextTextures>();
};

TEST_F(TextTexturesTest, DrawsWhereThePlacementSaysAndDropsStaleTextures) {
  ASSERT_TRUE(text->open(host::DisplayConfig::kDefaultFont));
  // The view at scale 1 with bars around it, as a window back-end may place it.
  host::ViewFrame frame;
  frame.left = (kW - 384) / 2;
  frame.top = (kH - 216) / 2;
  frame.width = 384;
  frame.height = 216;
  frame.outputHeight = kH;
  frame.windowHeight = kH;
  host::TextItem t;
  t.text = "地下城 Gridkeep";
  t.x = 192;
  t.y = 108;
  t.lineHeight = 20;
  clearSurface();
  text->draw(renderer, {t}, frame);
  // Centred on the view's middle (200, 150), 20 pixels high.
  EXPECT_GT(litIn(120, 140, 280, 160), 100);
  EXPECT_EQ(litIn(0, 0, kW, 130), 0);
  EXPECT_EQ(litIn(0, 170, kW, kH), 0);
  EXPECT_EQ(text->cachedTextures(), 1u);

  // A world text hanging over the view's left edge is cut at the edge; a screen text is not.
  host::TextItem edge = t;
  edge.x = 0;
  host::TextItem screen = t;
  screen.screenSpace = true;
  screen.x = 0;
  screen.y = 30;  // window pixels from the bottom
  clearSurface();
  text->draw(renderer, {edge, screen}, frame);
  EXPECT_EQ(litIn(0, 130, frame.left, 170), 0) << "nothing on the bar beside the view";
  EXPECT_GT(litIn(frame.left, 130, 80, 170), 50);
  EXPECT_GT(litIn(0, kH - 40, frame.left, kH - 20), 0) << "the screen text reaches the window's edge";
  EXPECT_EQ(text->cachedTextures(), 1u) << "one texture for the same text, size and colour";

  host::TextItem other = t;
  other.text = "金币 +3";
  for (uint64_t i = 0; i <= host::TextTextures::kKeepDraws; ++i) text->draw(renderer, {other}, frame);
  EXPECT_EQ(text->cachedTextures(), 1u) << "the unused text is dropped";
  other.color = {255, 0, 0, 255};
  text->draw(renderer, {other}, frame);
  EXPECT_EQ(text->cachedTextures(), 2u) << "another colour is another texture";
}

TEST_F(TextTexturesTest, AFontThatDoesNotOpenLogsOnceAndDrawsNothing) {
  EXPECT_FALSE(text->open("/no/such/font.ttf"));
  ASSERT_EQ(host::Log::lines().size(), 1u);
  EXPECT_EQ(host::Log::lines()[0].rfind("text: cannot open the font /no/such/font.ttf", 0), 0u) << host::Log::lines()[0];
  host::TextItem t;
  t.text = "Gridkeep";
  t.x = 192;
  t.y = 108;
  t.lineHeight = 20;
  clearSurface();
  text->draw(renderer, {t}, host::ViewFrame::fit(kW, kH, kW, kH));
  EXPECT_EQ(litIn(0, 0, kW, kH), 0);
  EXPECT_EQ(text->cachedTextures(), 0u);
}

}  // namespace

#endif  // GRIDKEEP_HAVE_SDL
