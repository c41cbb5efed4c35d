// The path-style generator.
#include <gtest/gtest.h>

#include "level/level_fixture.h"

namespace {

// Builds levels with algorithm 2 and checks the grid, first at the smallest size and then over 100
// seeds. Each test registers its templates, calls finish(), then build(), and reads the shared
// static grid through at(). Rows 0 and n - 1 stay empty, while columns 0 and n - 1 may hold side
// rooms.
class Path : public LevelFixture {};

TEST_F(Path, LevelSizeOneMakesThreeRooms) {
  addRoomSet();
  addTemplate("gen.json", generator(R"("algorithm": 2, "LevelSize": 1)"));
  finish();
  LevelGenerator& g = build("gen.json");
  // The build raises the configured size by two, from 1 to 3, which leaves an empty row above and
  // below the single row of rooms.
  EXPECT_EQ(g.LevelSize, 3);
  EXPECT_EQ(g.roomsCount, 3);
  EXPECT_EQ(g.GetStartRoom(), g.GetEndRoom());
  EXPECT_EQ(at(1, 0).Type(), 5);
  EXPECT_EQ(at(1, 1).Type(), 1);
  EXPECT_EQ(at(1, 2).Type(), 4);
  EXPECT_EQ(host::Log::lines().front(), "0 0 0 \n5 1 4 \n0 0 0 \n可用房间数量：3");
  EXPECT_FALSE(LevelGenerator::isLevelGeneratorDone) << "the path generator does not raise the flag";
  EXPECT_EQ(at(1, 0).RoomLeft(), nullptr);
  EXPECT_EQ(at(1, 0).RoomRight().get(), &at(1, 1));
}

TEST_F(Path, PathsReachTheBottomAndSideRoomsStayAtTheEnds) {
  addRoomSet();
  addTemplate("gen.json", generator(R"("algorithm": 2, "LevelSize": 6)"));
  finish();
  for (int seed = 0; seed < 100; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    host::Random::seed(uint64_t(seed));
    LevelGenerator& g = build("gen.json");
    int n = g.LevelSize;
    ASSERT_TRUE(g.GetEndRoom());
    EXPECT_EQ(g.GetEndRoom()->Row, n - 2);
    EXPECT_EQ(g.GetStartRoom()->Row, 1);
    int typed = 0;
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        int t = at(r, c).Type();
        typed += t > 0;
        if (r == 0 || r == n - 1) { EXPECT_EQ(t, 0); }
        if (c == 0) { EXPECT_TRUE(t == 0 || t == 5) << t; }
        if (c == n - 1) { EXPECT_TRUE(t == 0 || t == 4) << t; }
        // Vertical links must pair up: a 2 needs a 3 or 6 below it, and a 6 also needs a 2 or 6
        // above, so a shaft reads 2, 6, 3 from top to bottom.
        if (t == 2) { EXPECT_TRUE(at(r + 1, c).Type() == 3 || at(r + 1, c).Type() == 6); }
        if (t == 6) {
          EXPECT_TRUE(at(r - 1, c).Type() == 2 || at(r - 1, c).Type() == 6);
          EXPECT_TRUE(at(r + 1, c).Type() == 3 || at(r + 1, c).Type() == 6);
        }
      }
    EXPECT_EQ(typed, g.roomsCount);
    EXPECT_EQ(int(g.roomList.size()), g.roomsCount);
    EXPECT_NE(Room::RoomCurrent(), nullptr);
    if (HasFailure()) break;
  }
}

}  // namespace
