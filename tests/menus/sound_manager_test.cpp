// The sound manager: the first one outlives scene loads, a later one removes itself, and
// the music is silent in the main menu and at 0.3 elsewhere.
#include "menus/sound_manager.h"

#include <gtest/gtest.h>

#include "host/audio_source.h"
#include "support/game_fixture.h"

namespace {

// One music object, described once, is placed in scenes 0 and 2, while scene 1 stays empty. Moving
// between them covers both cases: a load that brings a second manager and a load that brings none.
// SoundManager::Instance leads to the surviving manager and, through its object, to the audio
// source whose volume is checked. Instance is static, so the fixture clears it before the first
// load and again at the end.
constexpr const char* kManager = R"({"name": "Music", "components": [
  {"type": "SoundManager", "audioSource": "Music"},
  {"type": "AudioSource", "clip": "audio/level_theme.json", "loop": true, "playOnStart": true}]})";

class SoundManagerTest : public GameFixture {
 protected:
  SoundManagerTest() {
    // A manager left here by an earlier test would make the one in scene 0 count as a later one.
    SoundManager::Instance.reset();
    const std::string objects = std::string("[") + kManager + "]";
    addScene("scenes/00.json", R"({"buildIndex": 0, "name": "Menu", "objects": )" + objects + "}");
    addScene("scenes/01.json", R"({"buildIndex": 1, "name": "Test", "objects": []})");
    addScene("scenes/02.json", R"({"buildIndex": 2, "name": "Level1", "objects": )" + objects + "}");
    finish();
    makeWorld().loadSceneNow(0);
    runFrames(1);
  }
  ~SoundManagerTest() override { SoundManager::Instance.reset(); }
  host::AudioSource* music() { return SoundManager::Instance->object().getComponent<host::AudioSource>(); }
};

TEST_F(SoundManagerTest, OneManagerSurvivesAndSetsTheMusicVolumeByScene) {
  ASSERT_TRUE(SoundManager::Instance);
  const SoundManager* first = SoundManager::Instance.get();
  EXPECT_TRUE(music()->isPlaying());
  EXPECT_EQ(music()->volume, 0);

  struct Case {
    int scene;
    // Scenes 2 and 0 bring a duplicate that must go, and scene 1 relies on the survivor alone. The
    // second visit to 2 shows that the volume rises again after the silence of scene 0.
    float volume;
  } cases[] = {{2, 0.3f}, {1, 0.3f}, {0, 0}, {2, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    world->loadSceneNow(c.scene);
    runFrames(2);
    ASSERT_TRUE(SoundManager::Instance);
    // Comparing addresses tells the original from a duplicate that took its place.
    EXPECT_EQ(SoundManager::Instance.get(), first);
    int managers = 0;
    for (host::SceneObject* o : world->allObjects()) managers += o->getComponent<SoundManager>() ? 1 : 0;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(music()->volume, c.volume);
    EXPECT_TRUE(music()->isPlaying());
  }
}

}  // namespace
