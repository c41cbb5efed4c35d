// The HUD's tips box and the counters' pop, on a real level: the box follows a pickup's
// world position through the letterboxed view, hides again, and is found anew after a
// scene load, and hides under the map, the pause menu and the dead panel; a counter that a pickup pops grows its text and settles back.
#include <gtest/gtest.h>

#include "host/display.h"
#include "host/render/camera.h"
#include "host/render/scene_drawer.h"
#include "host/render/sprite_library.h"
#include "host/ui/ui_rect.h"
#include "host/ui/ui_text.h"
#include <functional>

#include "hud/health_bar.h"
#include "hud/key_ui.h"
#include "menus/pause_menu.h"
#include "rooms/overview_map.h"
#include "hud/number_pulse.h"
#include "hud/ui_manager.h"
#include "rooms/camera_follow.h"
#include "support/real_level.h"

namespace {

class TipsBox : public RealLevel {
 protected:
  TipsBox() : saved_(host::Display::current()) { host::Display::setCurrent({1280, 720, false}); }
  ~TipsBox() override { host::Display::setCurrent(saved_); }

  host::DisplayMode saved_;
};

TEST_F(TipsBox, FollowsThePickupThroughTheViewAndHides) {
  load(2, 1);
  runFrames(30);  // the player lands and the camera settles
  UIManager* m = UIManager::MyInstance(*world);
  ASSERT_NE(m, nullptr);
  host::SceneObject* box = m->weaponTipsBox.get();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->activeInHierarchy());

  // Hold the camera still so the expected place is plain: a 1280 x 720 window shows the
  // 384 x 216 view three times over (1152 x 648), 48 window pixels a unit, and the canvas
  // lies on that picture at 0.9 window pixels a reference pixel.
  constexpr float kUnit = 48 / 0.9f;
  GameController::camFollow->setEnabled(false);
  host::SceneObject* camera = host::Camera::main(*world)->object().parentObject();
  ASSERT_NE(camera, nullptr);
  const host::Vec2 centre = host::Camera::main(*world)->object().position().xy();
  m->ShowWeaponTipsBox(true, centre + host::Vec2{2, 1}, "**短剑**\n伤害 3");
  runFrames(1);
  EXPECT_TRUE(box->activeInHierarchy());
  EXPECT_EQ(m->tipsText->getComponent<host::UiText>()->text, "**短剑**\n伤害 3\nPress I") << "and the key that takes it";
  host::UiRect* rect = m->UI_Element->getComponent<host::UiRect>();
  EXPECT_NEAR(rect->anchoredPosition.x, 2 * kUnit + m->xOffSet, 0.01);
  EXPECT_NEAR(rect->anchoredPosition.y, 1 * kUnit + m->yOffSet, 0.01);

  camera->setPosition(camera->position() + host::Vec3{3, 0, 0});  // the view pans right
  runFrames(1);
  EXPECT_NEAR(rect->anchoredPosition.x, (2 - 3) * kUnit + m->xOffSet, 0.01);

  m->ShowWeaponTipsBox(false, centre, "**短剑**\n伤害 3");
  runFrames(1);
  EXPECT_FALSE(box->activeInHierarchy());

  // The next level's HUD brings its own manager; the old one is gone with its scene.
  world->loadSceneNow(3);
  runFrames(1);
  UIManager* next = UIManager::MyInstance(*world);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(UIManager::instance.get(), next);
  EXPECT_EQ(all<UIManager>().front(), next);
}

// The box belongs to the world: the map, the pause menu and the dead panel hide it while
// they are open, and it comes back when they close.
TEST_F(TipsBox, HidesWhileAPanelIsOpen) {
  load(2, 1);
  runFrames(2);
  UIManager* m = UIManager::MyInstance(*world);
  ASSERT_NE(m, nullptr);
  host::SceneObject* box = m->weaponTipsBox.get();
  OverviewMap* map = all<OverviewMap>().front();
  PauseMenu* pause = all<PauseMenu>().front();
  struct Case {
    const char* panel;
    std::function<void()> open, close;
  } cases[] = {
      {"map", [&] { map->OpenMap(); }, [&] { map->CloseMap(); }},
      {"pause", [&] { pause->Pause(); }, [&] { pause->Resume(); }},
      {"pause options", [&] { pause->Pause(); pause->LoadOptionMenu(); },
       [&] { pause->CloseOptionMenu(); pause->Resume(); }},
      {"dead panel", [&] { HealthBar::HealthCurrent = 0; }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    m->ShowWeaponTipsBox(true, player->position().xy(), "sword");
    runFrames(1);
    ASSERT_TRUE(box->activeInHierarchy());
    c.open();
    runFrames(2);
    EXPECT_FALSE(box->activeInHierarchy());
    if (!c.close) continue;
    c.close();
    runFrames(1);
    EXPECT_TRUE(box->activeInHierarchy());
  }
}

TEST_F(TipsBox, APoppedCounterGrowsItsTextAndSettles) {
  load(2, 1);
  KeyUI::CurrentKeyNumber = 7;
  runFrames(1);
  host::ContentErrors errors;
  host::SpriteLibrary lib;
  lib.load(realContent(), errors);
  host::SceneDrawer drawer(lib);
  auto keyTextHeight = [&] {
    host::DrawList list;
    drawer.build(*world, list);
    for (const host::UiTextItem& u : list.uiText)
      if (u.text.text == "7") return u.text.lineHeight;
    return 0.0f;
  };
  const float rest = keyTextHeight();
  ASSERT_GT(rest, 0);

  auto numbers = all<KeyNumber>();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_TRUE(numbers[0]->callOperation("GetBigger"));  // as a key pickup calls it
  runFrames(5);
  EXPECT_GT(numbers[0]->object().localScale().y, 1.3f);
  EXPECT_GT(keyTextHeight(), rest * 1.3f);
  runFrames(30);
  EXPECT_EQ(numbers[0]->object().localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(keyTextHeight(), rest);
  EXPECT_EQ(all<CoinNumber>().size(), 1u);
  EXPECT_EQ(all<BombNumber>().size(), 1u);
}

}  // namespace
