// The HUD widgets: bars with their "current/max" text, the clamp, the counters' text, magic.
#include <gtest/gtest.h>

#include <set>

#include "host/scene_object.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "hud/coin_ui.h"
#include "hud/health_bar.h"
#include "hud/magic_bar.h"
#include "support/game_fixture.h"
#include "support/held.h"

namespace {

class HudDisplay : public GameFixture {
 protected:
  // The health bar, the magic bar and the coin counter all write to the same "Text" child. A test
  // that reads the text must therefore switch the other two off first, or it may see another
  // widget's output.
  HudDisplay() {
    addTemplate("hud.json", R"({"name": "HUD", "children": [
      {"name": "Bar", "components": [{"type": "UiImage"}, {"type": "HealthBar", "healthNumber": "Text"}]},
      {"name": "Magic", "components": [{"type": "UiImage"},
                                       {"type": "MagicBar", "magicNumber": "Text", "minMagicMax": 5, "maxMagicMax": 8}]},
      {"name": "Coins", "components": [{"type": "CoinUI", "coinNumber": "Text"}]},
      {"name": "Text", "components": [{"type": "UiText"}]}]})");
    finish();
    makeWorld();
    hud = world->instantiate(tmpl("hud.json"), {});
    runFrames(1);
  }
  std::string text() { return hud->findChild("Text")->getComponent<host::UiText>()->text; }
  float fill(const char* name) { return hud->findChild(name)->getComponent<host::UiImage>()->fillAmount; }
  Held<host::SceneObject> hud;
};

TEST_F(HudDisplay, HealthBarShowsFillAndTextAndClampsANextFrameLater) {
  HealthBar::HealthMax = 5;
  HealthBar::HealthCurrent = 0;
  hud->findChild("Magic")->setActive(false);
  hud->findChild("Coins")->setActive(false);
  runFrames(1);
  EXPECT_EQ(fill("Bar"), 0);
  EXPECT_EQ(text(), "0/5");
  // 3 of 5 fills the bar to 0.6.
  HealthBar::HealthCurrent = 3;
  runFrames(1);
  EXPECT_FLOAT_EQ(fill("Bar"), 0.6f);
  EXPECT_EQ(text(), "3/5");
  HealthBar::HealthCurrent = 9;  // a bottle overfills
  runFrames(1);
  // The frame that cuts 9 down to 5 leaves the label alone, so neither "9/5" nor "5/5" is seen in
  // it.
  EXPECT_EQ(HealthBar::HealthCurrent, 5);
  EXPECT_EQ(text(), "3/5") << "the clamped value shows only from the next frame";
  runFrames(1);
  EXPECT_EQ(text(), "5/5");
}

TEST_F(HudDisplay, MagicStartsAtOneOfADrawnMaximumAndCoinsShowTheirCount) {
  std::set<int> maxima;
  // Fixed seeds make the draws the same on every run, and sixty of them are enough to meet every
  // possible maximum.
  for (uint64_t seed = 0; seed < 60; ++seed) {
    host::Random::seed(seed);
    MagicBar m;
    m.minMagicMax = 5;
    m.maxMagicMax = 8;
    host::SceneObject* o = world->createObject("M");
    // The limits are set on a local bar and copied into the new component, so they are in place
    // before it starts and draws its maximum.
    auto* bar = static_cast<MagicBar*>(o->addComponent(std::make_unique<MagicBar>(m)));
    runFrames(1);
    EXPECT_EQ(MagicBar::magicCurrent, 1);
    maxima.insert(bar->MagicMax());
    world->destroy(o->handle());
  }
  // The upper limit is exclusive: 5 and 8 give 5, 6 or 7, never 8.
  EXPECT_EQ(maxima, (std::set<int>{5, 6, 7}));
  hud->findChild("Bar")->setActive(false);
  hud->findChild("Magic")->setActive(false);
  CoinUI::CurrentCoinNumber = 12;
  runFrames(1);
  EXPECT_EQ(text(), "12");
}

}  // namespace
