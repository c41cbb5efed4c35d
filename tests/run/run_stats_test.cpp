// The run's statistics: reset with the run record, rooms counted once, the clock stopped
// at the end of the run, and the summary the end panels show.
#include "run/run_stats.h"

#include <gtest/gtest.h>

#include "host/random.h"
#include "level/room.h"
#include "support/game_fixture.h"

namespace {

TEST_F(GameFixture, RunStatsStartWithTheRunRecordAndStopAtItsEnd) {
  host::Random::seed(77);
  GlobalControl record;
  record.InitializeData();
  EXPECT_EQ(RunStats::seed, 77u);
  RunStats::tick(61.5f);
  RunStats::noteScene(0);  // the menu and the test scene are no level
  RunStats::noteScene(1);
  EXPECT_EQ(RunStats::levelReached, 0);
  RunStats::noteScene(4);
  RunStats::noteScene(3);  // never lower
  EXPECT_EQ(RunStats::levelReached, 3);
  Room room;
  RunStats::noteRoomEntered(room);
  room.isPlayerPassingRoom = true;
  RunStats::noteRoomEntered(room);  // back in a room already seen
  RunStats::enemiesDefeated = 4;
  RunStats::coinsCollected = 12;
  RunStats::levelsCleared = 8;
  RunStats::finished = true;
  RunStats::tick(100);  // the clock stops once the run is won or lost
  RunStats::noteScene(9);  // nor does the level move on
  EXPECT_EQ(RunStats::summary(),
            "Seed 77\nLevel reached  3\nTime played  1:01\nLevels cleared  8\nRooms seen  1\nEnemies defeated  4\nCoins collected  12");

  record.InitializeData();  // a new run from the end panel
  EXPECT_FALSE(RunStats::finished);
  EXPECT_EQ(RunStats::timePlayed, 0);
  EXPECT_EQ(RunStats::roomsSeen + RunStats::enemiesDefeated + RunStats::coinsCollected + RunStats::levelsCleared +
                RunStats::levelReached,
            0);
}

TEST(RunStatsText, TimeReadsAsMinutesOrHours) {
  EXPECT_EQ(RunStats::timeText(0), "0:00");
  EXPECT_EQ(RunStats::timeText(59.9f), "0:59");
  EXPECT_EQ(RunStats::timeText(725), "12:05");
  EXPECT_EQ(RunStats::timeText(3729), "1:02:09");
  EXPECT_EQ(RunStats::timeText(-3), "0:00");
}

}  // namespace
