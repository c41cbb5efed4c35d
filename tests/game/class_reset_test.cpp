// host::resetClassState: every class registers its own reset, and one call puts all of them back.
#include <gtest/gtest.h>

#include "combat/shield_image.h"
#include "combat/weapon_image.h"
#include "host/audio.h"
#include "host/class_state.h"
#include "host/log.h"
#include "hud/coin_ui.h"
#include "hud/health_bar.h"
#include "level/level_generator.h"
#include "menus/pause_menu.h"
#include "run/game_controller.h"
#include "run/run_stats.h"

namespace {
int resetsRun = 0;
GK_CLASS_RESET([] { ++resetsRun; });
}  // namespace

TEST(ClassReset, ARegisteredResetRunsOnceACall) {
  const int before = resetsRun;
  host::resetClassState();
  EXPECT_EQ(resetsRun, before + 1);
  host::resetClassState();
  EXPECT_EQ(resetsRun, before + 2);
}

// The game's own classes register from their .cpp files; GameController's flags are the case
// whose file nothing else would link in.
TEST(ClassReset, PutsTheGameClassesBack) {
  host::Audio::setMasterVolume(0.25f);
  host::Audio::setEffectsVolume(0.5f);
  ShieldImage::shieldID = 3;
  WeaponImage::weaponID = 4;
  WeaponImage::currentArrowNum = 2;
  WeaponImage::currentWeaponName = "Bow3";
  PauseMenu::GameIsPaused = true;
  GameController::isMainMenu = false;
  GameController::screenResolution = 0;
  CoinUI::CurrentCoinNumber = 7;
  HealthBar::HealthMax = 9;
  LevelGenerator::everyRoomLive = true;
  RunStats::levelsCleared = 2;
  host::Log::write("a line from the last test");

  host::resetClassState();

  EXPECT_EQ(host::Audio::masterVolume(), 1.0f);
  EXPECT_EQ(host::Audio::effectsVolume(), 1.0f);
  EXPECT_EQ(ShieldImage::shieldID, 0);
  EXPECT_EQ(WeaponImage::weaponID, 0);
  EXPECT_EQ(WeaponImage::currentArrowNum, 0);
  EXPECT_EQ(WeaponImage::currentWeaponName, "");
  EXPECT_FALSE(PauseMenu::GameIsPaused);
  EXPECT_TRUE(GameController::isMainMenu);
  EXPECT_EQ(GameController::screenResolution, 2);
  EXPECT_EQ(CoinUI::CurrentCoinNumber, 0);
  EXPECT_EQ(HealthBar::HealthMax, 0);
  EXPECT_FALSE(LevelGenerator::everyRoomLive);
  EXPECT_EQ(RunStats::levelsCleared, 0);
  EXPECT_TRUE(host::Log::lines().empty());
}
