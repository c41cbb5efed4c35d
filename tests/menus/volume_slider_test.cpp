// The volume slider: the first start stores and shows 0.5, a stored volume shows at start,
// and a change sets the master volume and stores it.
#include "menus/volume_slider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/audio.h"
#include "host/settings.h"
#include "host/ui/ui_slider.h"
#include "menus/player_preferences.h"
#include "support/game_fixture.h"
#include "support/held.h"
#include "temp_settings.h"

namespace {

class VolumeSliderTest : public GameFixture {
 protected:
  VolumeSliderTest() {
    addScene("scenes/00.json", R"({"buildIndex": 0, "name": "Menu", "objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Volume", "components": [{"type": "UiRect", "sizeDelta": [300, 20]}, {"type": "UiImage"},
          {"type": "UiButton"}, {"type": "UiSlider", "value": 1, "calls": ["Canvas/Volume:ChangeVolume"]},
          {"type": "VolumeSlider", "volumeSlider": "Canvas/Volume"}]},
        {"name": "Effects", "components": [{"type": "UiRect", "sizeDelta": [300, 20]}, {"type": "UiImage"},
          {"type": "UiButton"}, {"type": "UiSlider", "value": 1, "calls": ["Canvas/Effects:ChangeVolume"]},
          {"type": "EffectsVolumeSlider", "effectsSlider": "Canvas/Effects"}]}]}]})");
    finish();
    host::Audio::setMasterVolume(1);
  }
  ~VolumeSliderTest() override {
    host::Audio::setMasterVolume(1);
    host::Audio::setEffectsVolume(1);
  }
  void start() {
    makeWorld().loadSceneNow(0);
    runFrames(1);
    slider = world->findByName("Canvas")->findPath("Volume")->getComponent<host::UiSlider>();
    effects = world->findByName("Canvas")->findPath("Effects")->getComponent<host::UiSlider>();
  }
  // What a later run of the program reads.
  float stored(const char* key = VolumeSlider::kKey) {
    host::Settings s(settings.path());
    EXPECT_TRUE(s.load());
    return s.getFloat(key, -1);
  }

  TempSettings settings;
  Held<host::UiSlider> slider;
  Held<host::UiSlider> effects;
};

TEST_F(VolumeSliderTest, TheFirstStartStoresAndShowsHalfVolume) {
  start();
  EXPECT_EQ(slider->value, 0.5f);
  EXPECT_EQ(stored(), 0.5f);
}

TEST_F(VolumeSliderTest, AChangeSetsTheMasterVolumeAndStoresIt) {
  host::Settings::shared().setFloat(VolumeSlider::kKey, 0.2f);
  start();
  // Showing the stored value is a change of the slider like any other.
  EXPECT_EQ(slider->value, 0.2f);
  EXPECT_EQ(host::Audio::masterVolume(), 0.2f);

  slider->setValue(0.8f);
  EXPECT_EQ(host::Audio::masterVolume(), 0.8f);
  EXPECT_EQ(stored(), 0.8f);
  EXPECT_EQ(host::Settings::shared().getFloat(VolumeSlider::kKey), 0.8f);
}

// The effects have their own slider beside it: full at first, stored when changed, shown
// again at the next start; the master volume scales them as well as the music.
TEST_F(VolumeSliderTest, TheEffectsSliderKeepsItsOwnVolume) {
  start();
  EXPECT_EQ(effects->value, 1.0f);
  effects->setValue(0.3f);
  EXPECT_EQ(host::Audio::effectsVolume(), 0.3f);
  EXPECT_EQ(host::Audio::masterVolume(), 0.5f) << "the music's slider stays where it was";
  EXPECT_FLOAT_EQ(stored(PlayerPreferences::kEffectsVolumeKey), 0.3f);

  host::Audio::setEffectsVolume(1);
  PlayerPreferences::applyStored();  // the next program start
  EXPECT_FLOAT_EQ(host::Audio::effectsVolume(), 0.3f);
  start();
  EXPECT_FLOAT_EQ(effects->value, 0.3f);
}

// The program applies the stored volume when it starts, before any options panel opens;
// with nothing stored it plays at the volume the first options panel will show.
TEST_F(VolumeSliderTest, TheStoredVolumeIsTheMasterVolumeFromTheStart) {
  struct Case {
    const char* file;
    float master;
  } cases[] = {{R"({"musicVolume": 0.2})", 0.2f}, {nullptr, 0.5f}, {R"({"musicVolume": 0})", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    std::filesystem::remove(settings.path());
    if (c.file) std::ofstream(settings.path()) << c.file;
    host::Settings::useSharedFile(settings.path());
    host::Audio::setMasterVolume(1);
    VolumeSlider::applyStoredVolume();
    EXPECT_EQ(host::Audio::masterVolume(), c.master);
    EXPECT_EQ(std::filesystem::exists(settings.path()), c.file != nullptr) << "nothing is written at start";
  }
}

}  // namespace
