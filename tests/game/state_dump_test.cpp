// The state dump tells what the player has now, beside the run record's copy from the last
// level exit.
#include <gtest/gtest.h>

#include "game/state_dump.h"
#include "host/json.h"
#include "hud/coin_ui.h"
#include "hud/health_bar.h"
#include "hud/key_ui.h"
#include "player/player_health.h"
#include "run/global_control.h"
#include "support/real_level.h"

namespace {

class StateDump : public RealLevel {};

TEST_F(StateDump, ShowsTheLiveHealthCoinsAndKeys) {
  load(2, 1);
  runFrames(70);
  player->getComponent<PlayerHealth>()->DamagePlayer(3);
  CoinUI::CurrentCoinNumber += 5;
  KeyUI::CurrentKeyNumber += 1;
  const host::Json j = host::parseJson(dumpState(*world));
  const host::Json* live = j.find("live");
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->find("health")->asNumber(), HealthBar::HealthCurrent);
  EXPECT_EQ(live->find("coins")->asNumber(), CoinUI::CurrentCoinNumber);
  EXPECT_EQ(live->find("keys")->asNumber(), KeyUI::CurrentKeyNumber);
  // The run record still holds what the level started with.
  EXPECT_EQ(j.find("runRecord")->find("CurHP")->asNumber(), GlobalControl::Instance->CurHP);
  EXPECT_NE(live->find("health")->asNumber(), j.find("runRecord")->find("CurHP")->asNumber());
}

}  // namespace
