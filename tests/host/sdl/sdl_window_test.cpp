// The window's own picture on the software renderer (SDL's dummy video driver): a frame
// drawn again only where it changed looks exactly like the same frame drawn whole, through
// a table of changes to the world, the UI, the texts and the on-screen controls, and
// through a table of moves of the view over a larger world, at window sizes of a whole
// factor with and without bars; a small change redraws a small part, more
// only under a scaled UI sprite; a size that needs smooth scaling is left to SDL. Built only where the tests link the SDL
// back-end.
#ifdef GRIDKEEP_HAVE_SDL

#include "host/sdl/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "host/render/display_config.h"
#include "host/sdl/sprite_textures.h"
#include "host/sdl/text_textures.h"
#include "support/game_fixture.h"

namespace {

class SdlWindowTest : public GameFixture {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    content->addDataText("sprites/w.json", R"({"palette": {"a": "#336699", "b": "#ffcc00", "c": "#ff000080"},
      "sprites": {"tile": {"rows": ["aaaa", "abba", "abba", "aaaa"]},
                  "hero": {"rows": [".bb.", "bccb", "bccb", ".bb."]},
                  "icon": {"rows": ["bc", "cb"]}}})", errors);
    finish();
    lib.load(*content, errors);
    std::string error;
    window = std::make_unique<host::SdlWindow>();
    ASSERT_TRUE(window->open(error)) << error;
    textures = std::make_unique<host::SpriteTextures>();
    ASSERT_TRUE(textures->upload(window->renderer(), lib, error)) << error;
    if (std::filesystem::exists(host::DisplayConfig::kDefaultFont)) {
      text = std::make_unique<host::TextTextures>();
      text->open(host::DisplayConfig::kDefaultFont);
    }
  }
  void TearDown() override {
    text.reset();
    textures.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  std::vector<uint8_t> pixels() {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    std::string error;
    EXPECT_TRUE(window->readPixels(rgb, w, h, error)) << error;
    return rgb;
  }
  host::DrawItem item(const char* sprite, int x, int y) {
    const int id = lib.find(sprite);
    const host::SpriteInfo& s = lib.info(id);
    host::DrawItem d;
    d.sprite = id;
    d.x = x;
    d.y = y;
    d.w = s.w;
    d.h = s.h;
    return d;
  }
  // A floor of tiles, a hero and a little more; a UI panel over the hero, an icon and texts.
  host::DrawList scene() {
    host::DrawList l;
    for (int y = 150; y < 216; y += 4)
      for (int x = 0; x < 384; x += 4) l.world.push_back(item("w/tile", x, y));
    l.world.push_back(item("w/hero", 60, 80));  // under the panel
    l.world.push_back(item("w/hero", 300, 100));
    host::DrawItem turned = item("w/icon", 200, 60);
    turned.angle = 30;
    turned.w = turned.h = 6;  // scaled and turned
    l.world.push_back(turned);
    l.ui.push_back({-1, 20, 200, 240, 120, 1, {10, 10, 30, 160}});      // a see-through panel
    l.ui.push_back({lib.find("w/icon"), 30.5f, 280.25f, 40, 40, 1, {255, 255, 255, 255}});
    l.ui.push_back({lib.find("w/icon"), 600, 50, 100, 20, 0.5f, {255, 128, 128, 200}});  // a half-full bar
    host::TextItem hp;
    hp.text = "HP 13/20";
    hp.screenSpace = true;
    hp.x = 40;
    hp.y = 300;
    hp.lineHeight = 24;
    hp.anchor = host::TextAnchor::Left;
    l.uiText.push_back({hp, 1});
    host::TextItem sign;
    sign.text = "sign";
    sign.x = 380;  // in view pixels, partly out of the view
    sign.y = 90;
    sign.lineHeight = 10;
    l.text.push_back(sign);
    return l;
  }

  host::SpriteLibrary lib;
  std::unique_ptr<host::SdlWindow> window;
  std::unique_ptr<host::SpriteTextures> textures;
  std::unique_ptr<host::TextTextures> text;
};

TEST_F(SdlWindowTest, AFrameDrawnWhereItChangedIsTheFrameDrawnWhole) {
  struct Step {
    const char* name;
    std::function<void(host::DrawList&)> change;
  };
  const Step steps[] = {
      {"nothing", [](host::DrawList&) {}},
      {"the hero under the panel moves", [](host::DrawList& l) { l.world[l.world.size() - 3].x += 3; }},
      {"the other hero moves off the view's edge", [](host::DrawList& l) { l.world[l.world.size() - 2].x = 382; }},
      {"the turned sprite turns", [](host::DrawList& l) { l.world.back().angle = 75; }},
      {"a sprite comes among the tiles", [this](host::DrawList& l) {
         l.world.insert(l.world.begin() + 10, item("w/hero", 37, 149));
       }},
      {"a sprite over many tiles, stretched and mirrored, comes and moves", [this](host::DrawList& l) {
         host::DrawItem big = item("w/hero", 100, 140);
         big.w = 40, big.h = 30, big.mirrored = true, big.pivotX = 20, big.pivotY = 15;
         l.world.push_back(big);
       }},
      {"it moves", [](host::DrawList& l) { l.world.back().x += 5, l.world.back().y += 1; }},
      {"and turns", [](host::DrawList& l) { l.world.back().angle = -40; }},
      {"a tile goes", [](host::DrawList& l) { l.world.erase(l.world.begin() + 3); }},
      {"the tiles' sprites change under the heroes", [this](host::DrawList& l) {
         for (size_t i = 0; i < 40; ++i) l.world[i].sprite = lib.find("w/icon"), l.world[i].w = l.world[i].h = 2;
       }},
      {"the panel's colour changes", [](host::DrawList& l) { l.ui[0].color.a = 90; }},
      {"the bar fills", [](host::DrawList& l) { l.ui[2].sourceWidth = 0.8f, l.ui[2].w = 80; }},
      {"a text changes", [](host::DrawList& l) { l.uiText[0].text.text = "HP 12/20"; }},
      {"a text comes", [](host::DrawList& l) {
         host::TextItem t = l.uiText[0].text;
         t.text = "more";
         t.y = 100;
         l.uiText.push_back({t, 3});
       }},
      {"a world text goes", [](host::DrawList& l) { l.text.clear(); }},
      {"an image goes", [](host::DrawList& l) { l.ui.erase(l.ui.begin() + 1), l.uiText[0].afterImages = 0; }},
      {"the on-screen stick shows", [](host::DrawList& l) {
         l.gui.push_back({100, 100, 40, {255, 255, 255, 80}, true});
         l.gui.push_back({100, 100, 60, {255, 255, 255, 200}, false});
       }},
      {"the stick moves", [](host::DrawList& l) { l.gui[0].x = 120; }},
      {"the background changes", [](host::DrawList& l) { l.background = {40, 0, 0, 255}; }},
      {"every tile shifts (the camera moves)", [](host::DrawList& l) {
         for (host::DrawItem& d : l.world) d.y -= 1;
       }},
  };
  struct Size {
    int w, h;
  } sizes[] = {{768, 432}, {1000, 700}, {901, 517}};  // within the dummy driver's 1024 x 768 desktop
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
    window->apply({size.w, size.h, false});
    window->invalidate();
    host::DrawList list = scene();
    for (const Step& step : steps) {
      SCOPED_TRACE(step.name);
      step.change(list);
      window->draw(list, *textures, text.get());
      window->present();
      ASSERT_TRUE(window->drewOwnPicture());
      const std::vector<uint8_t> partly = pixels();
      window->invalidate();
      window->draw(list, *textures, text.get());
      window->present();
      EXPECT_TRUE(partly == pixels());
    }
  }
}

TEST_F(SdlWindowTest, AScrolledFrameIsTheFrameDrawnWhole) {
  // A world larger than the view, in world pixels (y down): tiles on a 16-pixel grid, more
  // of them than the view holds, a hero that stands, a mirrored one and a turned one.
  struct Placed {
    host::DrawItem item;
    int x, y;  // world pixels
  };
  std::vector<Placed> world;
  for (int y = 0; y < 600; y += 16)
    for (int x = 0; x < 1000; x += 16)
      if ((x / 16 + y / 16) % 3 != 0) {
        host::DrawItem t = item("w/tile", 0, 0);
        t.w = t.h = 16;
        world.push_back({t, x, y});
      }
  world.push_back({item("w/hero", 0, 0), 405, 230});
  host::DrawItem mirrored = item("w/hero", 0, 0);
  mirrored.w = 24, mirrored.h = 12, mirrored.mirrored = true, mirrored.pivotX = 12;
  world.push_back({mirrored, 470, 250});
  host::DrawItem turned = item("w/icon", 0, 0);
  turned.w = turned.h = 10, turned.angle = 25, turned.pivotX = turned.pivotY = 5;
  world.push_back({turned, 440, 200});
  auto seen = [&](int scrollX, int scrollY) {
    host::DrawList l = scene();
    l.world.clear();
    l.scrollX = scrollX;
    l.scrollY = scrollY;
    for (const Placed& p : world) {
      host::DrawItem d = p.item;
      d.x = p.x - scrollX;
      d.y = p.y - scrollY;
      if (d.x + d.w + 16 >= 0 && d.y + d.h + 16 >= 0 && d.x - 16 <= 384 && d.y - 16 <= 216) l.world.push_back(d);
    }
    return l;
  };
  // Moves of the view: a pixel each way, part of a cell, whole cells, back again, both ways
  // at once, nearly a whole view and more than one.
  const struct {
    int dx, dy;
  } moves[] = {{0, 0},  {1, 0},  {1, 0},   {-1, 0}, {0, 1}, {0, -1}, {5, 3},   {-7, 2}, {16, 0},  {0, -16},
               {17, 9}, {-3, -5}, {300, 0}, {0, 200}, {-383, -100}, {400, 0}, {2, 1}, {0, 0}};
  for (const auto& size : {std::pair{768, 432}, std::pair{901, 517}}) {
    SCOPED_TRACE(std::to_string(size.first) + " x " + std::to_string(size.second));
    window->apply({size.first, size.second, false});
    window->invalidate();
    int x = 150, y = 120;
    host::DrawList list = seen(x, y);
    window->draw(list, *textures, text.get());
    window->present();
    for (const auto& m : moves) {
      SCOPED_TRACE("moved by " + std::to_string(m.dx) + ", " + std::to_string(m.dy));
      x += m.dx;
      y += m.dy;
      list = seen(x, y);
      list.world.front().tint.a = uint8_t(200 + (x & 7));  // and something changes with it
      window->draw(list, *textures, text.get());
      window->present();
      ASSERT_TRUE(window->drewOwnPicture());
      const std::vector<uint8_t> partly = pixels();
      window->invalidate();
      window->draw(list, *textures, text.get());
      window->present();
      EXPECT_TRUE(partly == pixels());
    }
  }
}

TEST_F(SdlWindowTest, ASmallChangeRedrawsASmallPart) {
  window->apply({768, 432, false});
  host::DrawList list = scene();
  window->draw(list, *textures, text.get());
  window->present();
  ASSERT_TRUE(window->drewOwnPicture());
  auto area = [&] {
    int n = 0;
    for (const host::PixelRect& r : window->redrawn()) n += r.w * r.h;
    return n;
  };
  EXPECT_EQ(area(), 768 * 432);  // the first frame is drawn whole
  window->draw(list, *textures, text.get());
  EXPECT_EQ(area(), 0);
  list.world[list.world.size() - 2].x += 1;  // the hero out in the open: one or two cells
  window->draw(list, *textures, text.get());
  EXPECT_GT(area(), 0);
  EXPECT_LE(area(), 2 * 32 * 32);
  // Under the see-through panel and the text on it, the same: a plain rectangle and a text
  // are drawn again on those cells only.
  list.world[list.world.size() - 3].x += 1;
  window->draw(list, *textures, text.get());
  EXPECT_GT(area(), 0);
  EXPECT_LE(area(), 2 * 32 * 32);
  // Under a scaled sprite of the UI: that comes out the same only drawn whole, so all of
  // it is drawn again (43 x 43 output pixels at (29, 111)).
  list.world[list.world.size() - 3].x = 20, list.world[list.world.size() - 3].y = 60;
  window->draw(list, *textures, text.get());
  EXPECT_GE(area(), 43 * 43);
  EXPECT_LT(area(), 768 * 432 / 4);
}

TEST_F(SdlWindowTest, ASizeThatNeedsSmoothScalingIsLeftToSdl) {
  window->apply({500, 300, false});  // 1.3 view pixels a window pixel
  host::DrawList list = scene();
  window->draw(list, *textures, text.get());
  EXPECT_FALSE(window->drewOwnPicture());
  window->present();
  window->apply({768, 432, false});
  window->draw(list, *textures, text.get());
  EXPECT_TRUE(window->drewOwnPicture());
}

}  // namespace

#endif  // GRIDKEEP_HAVE_SDL
