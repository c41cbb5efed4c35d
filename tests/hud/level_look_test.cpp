// The levels' own looks, the outline that keeps enemies readable on all of them, and the
// banner with the level's number and name at its start, on the game's own content.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/render/scene_drawer.h"
#include "host/render/sprite_library.h"
#include "host/render/tile_look.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "hud/level_banner.h"
#include "support/real_level.h"

namespace {

class LevelLooks : public RealLevel {
 protected:
  LevelLooks() {
    host::ContentErrors errors;
    lib.load(realContent(), errors);
  }
  // The texts of the UI in this frame's picture.
  std::vector<host::UiTextItem> uiTexts() {
    host::SceneDrawer drawer(lib);
    host::DrawList list;
    drawer.build(*world, list);
    return list.uiText;
  }
  const host::UiTextItem* uiText(const std::string& text) {
    texts_ = uiTexts();
    for (const host::UiTextItem& u : texts_)
      if (u.text.text == text) return &u;
    return nullptr;
  }
  LevelBanner* banner() {
    auto banners = all<LevelBanner>();
    return banners.size() == 1 ? banners[0] : nullptr;
  }
  host::SpriteLibrary lib;
  std::vector<host::UiTextItem> texts_;
};

// Every level draws its own look, and all of its tile sprites exist (none is the checker).
TEST_F(LevelLooks, EveryLevelDrawsItsOwnLook) {
  const char* expected[] = {"moss", "sand", "ice", "lava", "crypt", "crystal", "ruins", "castle"};
  std::set<std::string> seen;
  for (int scene = 2; scene <= 9; ++scene) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    load(scene, 1);
    host::SceneDrawer drawer(lib);
    host::DrawList list;
    drawer.build(*world, list);
    EXPECT_EQ(drawer.look(), expected[scene - 2]);
    seen.insert(drawer.look());
    bool tilesDrawn = false;
    for (const host::DrawItem& d : list.world) {
      const std::string& name = lib.info(d.sprite).name;
      EXPECT_NE(d.sprite, host::SpriteLibrary::kMissing);
      if (name.rfind("looks/", 0) == 0) {
        EXPECT_EQ(name.rfind("looks/" + drawer.look() + "/", 0), 0u) << name;
        tilesDrawn = true;
      }
    }
    EXPECT_TRUE(tilesDrawn);
  }
  EXPECT_EQ(seen.size(), 8u);
}

// Every enemy and boss frame is ringed: no opaque pixel of the art touches a transparent
// pixel or the sprite's edge, save through the dark outline itself.
TEST_F(LevelLooks, EveryEnemySpriteHasADarkOutline) {
  constexpr host::Rgba8 kOutline{10, 8, 16, 255};  // "#0a0810", the files' outline
  int checked = 0;
  for (size_t id = 1; id < lib.size(); ++id) {
    const host::SpriteInfo& s = lib.info(int(id));
    const bool enemy = s.name.rfind("enemies/", 0) == 0 || s.name.rfind("bosses/", 0) == 0;
    if (!enemy || s.name == "bosses/prison") continue;
    ++checked;
    bool ringed = true;
    for (int y = 0; y < s.h && ringed; ++y)
      for (int x = 0; x < s.w && ringed; ++x) {
        const host::Rgba8 p = lib.pixel(int(id), x, y);
        if (p.a == 0 || p == kOutline) continue;
        // An art pixel: all four neighbours are inside the sprite and not transparent.
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
          if (lib.pixel(int(id), x + dx, y + dy).a == 0) ringed = false;
      }
    EXPECT_TRUE(ringed) << s.name;
  }
  EXPECT_GT(checked, 30);
}

// The banner shows the level's number and name as the level starts, in the player's
// language, at full strength after its fade in, and is gone from the picture after two
// seconds.
TEST_F(LevelLooks, TheBannerNamesTheLevelAndGoes) {
  struct Case {
    int scene;
    host::Language language;
    const char* text;
  } cases[] = {
      {2, host::Language::English, "Level 1 - The Mossy Keep"},
      {4, host::Language::English, "Level 3 - The Frozen Halls"},
      {9, host::Language::English, "Level 8 - The Princess's Castle"},
      {4, host::Language::Chinese, "第3层 - 冰封大厅"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    host::Strings::setLanguage(c.language);
    load(c.scene, 1);
    LevelBanner* b = banner();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->showing());
    ASSERT_TRUE(uiText(c.text));
    runFrames(60);  // one second in
    const host::UiTextItem* shown = uiText(c.text);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text.color.a, 255);
    EXPECT_NEAR(b->backing->getComponent<host::UiImage>()->colorValue().a, 0.7f, 1e-4f);
    runFrames(50);  // 1.85 s: fading out
    shown = uiText(c.text);
    ASSERT_TRUE(shown);
    EXPECT_LT(shown->text.color.a, 128);
    runFrames(12);  // past two seconds
    EXPECT_FALSE(uiText(c.text));
    EXPECT_FALSE(b->showing());
    EXPECT_FALSE(b->panel->activeInHierarchy());
    runFrames(60);
    EXPECT_FALSE(uiText(c.text)) << "it does not come back";
  }
}

// A language switch while the banner shows takes effect in that frame's picture.
TEST_F(LevelLooks, TheBannerFollowsALanguageSwitch) {
  load(5, 1);
  ASSERT_TRUE(uiText("Level 4 - The Burning Deep"));
  runFrames(20);
  host::Strings::setLanguage(host::Language::Chinese);
  runFrames(1);
  EXPECT_TRUE(uiText("第4层 - 熔岩深渊"));
  EXPECT_FALSE(uiText("Level 4 - The Burning Deep"));
}

// Fade in over a third of the fade time, hold, fade out to nothing at showTime.
TEST_F(LevelLooks, TheBannersOpacityRisesHoldsAndFalls) {
  LevelBanner b;
  b.showTime = 2;
  b.fadeTime = 0.6f;
  EXPECT_FLOAT_EQ(b.opacityAt(0), 0);
  EXPECT_FLOAT_EQ(b.opacityAt(0.1), 0.5f);
  EXPECT_FLOAT_EQ(b.opacityAt(0.2), 1);
  EXPECT_FLOAT_EQ(b.opacityAt(1.4), 1);
  EXPECT_NEAR(b.opacityAt(1.7), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(b.opacityAt(2), 0);
  EXPECT_FLOAT_EQ(b.opacityAt(5), 0);
  EXPECT_EQ(LevelBanner::levelNumber(2), 1);
  EXPECT_EQ(LevelBanner::levelNumber(9), 8);
  EXPECT_EQ(LevelBanner::levelNumber(1), 0);
}

}  // namespace
