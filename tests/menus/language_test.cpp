// The language switch on the real main menu: every keyed text on screen, drop-down rows and
// caption included, follows the toggle at once; the choice and the comfort rows are kept in
// the settings store and come back at the next start.
#include <gtest/gtest.h>

#include <string>

#include "host/scene_object.h"
#include "host/settings.h"
#include "host/strings.h"
#include "host/ui/ui_text.h"
#include "host/ui/ui_toggle.h"
#include "menus/main_menu.h"
#include "menus/player_preferences.h"
#include "menus/temp_settings.h"
#include "support/game_fixture.h"

namespace {

class Language : public GameFixture {
 protected:
  Language() {
    world = std::make_unique<host::World>(&realContent());
    world->loadSceneNow(0);
    runFrames(1);
  }
  host::SceneObject* at(std::string_view path) { return world->findByName("Canvas")->findPath(path); }
  std::string text(std::string_view path) { return at(path)->getComponent<host::UiText>()->text; }
  void click(std::string_view toggle) {
    at(toggle)->getComponent<host::UiToggle>()->click();
    runFrames(1);
  }
  TempSettings settings;
};

TEST_F(Language, TheTogglesSwitchEveryTextOnScreenAtOnceAndBack) {
  world->findByName("Menu")->getComponent<MainMenu>()->ShowOptionMenu();
  runFrames(1);
  struct Case {
    const char* path;
    const char* english;
    const char* chinese;
  } cases[] = {
      {"OptionMenuPanel/Heading", "Options", "选项"},
      {"OptionMenuPanel/LanguageLabel", "Language", "语言"},
      {"OptionMenuPanel/ShakeReduced/Label", "Reduced", "减弱"},
      {"OptionMenuPanel/ScreenMode/Caption", "Full screen", "全屏"},  // written by the drop-down
      {"OptionMenuPanel/Chinese/Label", "中文", "中文"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.path), c.english) << c.path;
  click("OptionMenuPanel/Chinese");
  EXPECT_EQ(host::Strings::language(), host::Language::Chinese);
  for (const Case& c : cases) EXPECT_EQ(text(c.path), c.chinese) << c.path;
  EXPECT_TRUE(at("OptionMenuPanel/Chinese")->getComponent<host::UiToggle>()->isOn);
  EXPECT_FALSE(at("OptionMenuPanel/English")->getComponent<host::UiToggle>()->isOn);

  // A panel hidden during the switch shows the new language when it opens.
  world->findByName("Menu")->getComponent<MainMenu>()->CloseOptionMenu();
  runFrames(1);
  EXPECT_EQ(text("MainMenuPanel/Start/Label"), "开始游戏");

  world->findByName("Menu")->getComponent<MainMenu>()->ShowOptionMenu();
  runFrames(1);
  click("OptionMenuPanel/English");
  for (const Case& c : cases) EXPECT_EQ(text(c.path), c.english) << c.path;
}

TEST_F(Language, ChoicesAreStoredBesideTheVolumeAndComeBackAtTheNextStart) {
  host::Settings::shared().setFloat("musicVolume", 0.3f);
  world->findByName("Menu")->getComponent<MainMenu>()->ShowOptionMenu();
  runFrames(1);
  click("OptionMenuPanel/Chinese");
  click("OptionMenuPanel/ShakeReduced");
  click("OptionMenuPanel/FlashOff");

  host::Settings stored(settings.path());
  ASSERT_TRUE(stored.load());
  EXPECT_FLOAT_EQ(stored.getFloat("musicVolume"), 0.3f);
  EXPECT_FLOAT_EQ(stored.getFloat(PlayerPreferences::kLanguageKey), 1);
  EXPECT_FLOAT_EQ(stored.getFloat(PlayerPreferences::kShakeKey), 1);
  EXPECT_FLOAT_EQ(stored.getFloat(PlayerPreferences::kFlashKey), 0);

  // The next run of the program: the store read again, the texts in the stored language and
  // the options panel's toggles showing the stored choices.
  host::Strings::setLanguage(host::Language::English);
  host::Settings::useSharedFile(settings.path());
  PlayerPreferences::applyStored();
  EXPECT_EQ(host::Strings::language(), host::Language::Chinese);
  EXPECT_EQ(PlayerPreferences::shake(), ShakeMode::Reduced);
  EXPECT_FALSE(PlayerPreferences::flash());
  world->loadSceneNow(0);
  runFrames(1);
  world->findByName("Menu")->getComponent<MainMenu>()->ShowOptionMenu();
  runFrames(1);
  EXPECT_EQ(text("OptionMenuPanel/Heading"), "选项");
  for (const auto& [path, on] : {std::pair{"OptionMenuPanel/Chinese", true}, {"OptionMenuPanel/English", false},
                                 {"OptionMenuPanel/ShakeFull", false}, {"OptionMenuPanel/ShakeReduced", true},
                                 {"OptionMenuPanel/FlashOn", false}, {"OptionMenuPanel/FlashOff", true}})
    EXPECT_EQ(at(path)->getComponent<host::UiToggle>()->isOn, on) << path;
}

TEST_F(Language, UnreadableChoicesGiveTheDefaults) {
  host::Settings& s = host::Settings::shared();
  s.setFloat(PlayerPreferences::kLanguageKey, 7);
  s.setFloat(PlayerPreferences::kShakeKey, -3);
  EXPECT_EQ(PlayerPreferences::language(), host::Language::English);
  EXPECT_EQ(PlayerPreferences::shake(), ShakeMode::Full);
  EXPECT_TRUE(PlayerPreferences::flash());  // not stored at all
}

}  // namespace
