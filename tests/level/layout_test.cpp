// The level's plan on its own, without a World: the walk's and the path's grids.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <utility>

#include "host/random.h"
#include "level/level_layout.h"
#include "level/room.h"

namespace {

// How many rooms a flood from `from` reaches, going from room to room through a side the
// room's type opens where the neighbour's type opens back.
int reachable(const Grid<LayoutCell>& g, GridPos from) {
  // The starting cell is counted at once, so the result is at least 1 even if no side of it opens.
  std::set<std::pair<int, int>> seen{{from.row, from.col}};
  std::deque<std::pair<int, int>> todo{{from.row, from.col}};
  while (!todo.empty()) {
    auto [r, c] = todo.front();
    todo.pop_front();
    const RoomExits e = exitsOfType(g.at(r, c).type);
    const struct {
      bool open;
      int dr, dc;
    } sides[] = {{e.left, 0, -1}, {e.right, 0, 1}, {e.up, -1, 0}, {e.down, 1, 0}};
    for (auto s : sides) {
      const int nr = r + s.dr, nc = c + s.dc;
      if (!s.open || !g.contains(nr, nc)) continue;
      const RoomExits n = exitsOfType(g.at(nr, nc).type);
      // The neighbour must open the opposite side. For a step to the left dc is -1, so its right
      // exit is looked at; for a step down dr is 1, so its up exit is.
      const bool back = s.dc < 0 ? n.right : s.dc > 0 ? n.left : s.dr < 0 ? n.down : n.up;
      // The insert reports true on the first visit alone, so each cell is queued once and loops
      // between rooms cannot keep the flood running.
      if (back && seen.insert({nr, nc}).second) todo.push_back({nr, nc});
    }
  }
  return int(seen.size());
}

int typedCells(const Grid<LayoutCell>& g) {
  // The comparison adds 1 for a cell with a type and 0 for an empty one; type 0 means no room
  // here.
  int n = 0;
  for (const LayoutCell& c : g) n += c.type != 0;
  return n;
}

struct WalkTuning {
  int rows, cols, minRooms, maxRooms;  // grid sides with the border
};

TEST(WalkLayout, EverySeedGivesOneConnectedLevelWithOneBossAndOneShop) {
  // The border takes one cell on each side, so 5 x 5 leaves 3 x 3 = 9 cells for rooms. The rows
  // with maxima of 9, 81 and 27 therefore allow the whole inside to be filled, and the first row
  // allows exactly 5 rooms.
  const WalkTuning tunings[] = {
      {5, 5, 5, 5}, {5, 5, 5, 9}, {6, 9, 6, 14}, {11, 11, 7, 20}, {11, 11, 30, 81}, {5, 11, 5, 27},
  };
  for (const WalkTuning& t : tunings)
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(std::to_string(t.rows) + " x " + std::to_string(t.cols) + ", " + std::to_string(t.minRooms) +
                   ".." + std::to_string(t.maxRooms) + " rooms, seed " + std::to_string(seed));
      host::Random::seed(seed);
      const LevelLayout plan = LevelLayout::walk(t.rows, t.cols, t.minRooms, t.maxRooms);
      const Grid<LayoutCell>& g = plan.cells;
      ASSERT_EQ(g.rows(), t.rows);
      ASSERT_EQ(g.cols(), t.cols);
      EXPECT_GE(plan.roomCount, t.minRooms);
      EXPECT_LE(plan.roomCount, t.maxRooms);
      EXPECT_EQ(typedCells(g), plan.roomCount);
      int bosses = 0, shops = 0;
      for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
          const LayoutCell& cell = g.at(r, c);
          // Border cells have their own wall value and no type, and are skipped afterwards, so the
          // rules for rooms below apply to the inside alone.
          if (r == 0 || c == 0 || r == g.rows() - 1 || c == g.cols() - 1) {
            EXPECT_EQ(cell.Wall, 1);
            EXPECT_EQ(cell.type, 0);
            continue;
          }
          // The two fields must agree in both directions: a typed cell has Wall 2, and an untyped
          // inner cell has some other value.
          EXPECT_EQ(cell.Wall == 2, cell.type != 0);
          bosses += cell.isBossRoom;
          shops += cell.isShopRoom;
          EXPECT_FALSE(cell.isBossRoom && cell.isShopRoom);
          EXPECT_FALSE((cell.isBossRoom || cell.isShopRoom) && cell.type == 0);
        }
      EXPECT_EQ(bosses, 1);
      EXPECT_EQ(shops, 1);
      // The flood starts from the middle cell, (2, 2) in a 5 x 5 grid and (3, 4) in a 6 x 9 one.
      // As each plan has at least 5 rooms, a middle cell cut off from the rest would give 1 and
      // fail.
      EXPECT_EQ(reachable(g, {t.rows / 2, t.cols / 2}), plan.roomCount);
      EXPECT_FALSE(plan.start.valid() || plan.end.valid());
      // Stops at the first bad seed, so the trace names one case to look at instead of burying it
      // under repeated failures.
      if (::testing::Test::HasFailure()) return;
    }
}

TEST(PathLayout, ThePathRunsFromTheSecondRowToTheLastButOne) {
  // Side 3 is the smallest case: it has a single inner row, so the path starts and ends in row 1.
  // With side 4 it goes from row 1 to row 2.
  for (int n : {3, 4, 6, 11})
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE("side " + std::to_string(n) + ", seed " + std::to_string(seed));
      host::Random::seed(seed);
      const LevelLayout plan = LevelLayout::path(n);
      const Grid<LayoutCell>& g = plan.cells;
      ASSERT_TRUE(plan.start.valid() && plan.end.valid());
      EXPECT_EQ(plan.start.row, 1);
      EXPECT_EQ(plan.end.row, n - 2);
      EXPECT_NE(g.at(plan.start.row, plan.start.col).type, 0);
      EXPECT_NE(g.at(plan.end.row, plan.end.col).type, 0);
      EXPECT_EQ(typedCells(g), plan.roomCount);
      for (int c = 0; c < n; ++c) {
        EXPECT_EQ(g.at(0, c).type, 0);
        EXPECT_EQ(g.at(n - 1, c).type, 0);
      }
      // From the start, through doors that open both ways, every room is reached.
      EXPECT_EQ(reachable(g, plan.start), plan.roomCount);
      if (::testing::Test::HasFailure()) return;
    }
}

// The same seed gives the same plan and leaves the generator where it left it before, so
// the building step's draws follow on as they always did; other seeds give other plans.
TEST(LevelLayoutDraws, TheSameSeedGivesTheSamePlan) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing, and it lets both
    // ways of planning go through the same checks.
    LevelLayout (*make)();
  };
  const Case cases[] = {
      {"walk", [] { return LevelLayout::walk(9, 9, 8, 30); }},
      {"path", [] { return LevelLayout::path(8); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    host::Random::seed(7);
    const LevelLayout first = k.make();
    // One draw right after the plan shows where the generator stands. If the second run used more
    // or fewer draws, its next number would almost surely differ within a range of 2 to the power
    // of 30.
    const int nextDraw = host::Random::Range(0, 1 << 30);
    host::Random::seed(7);
    const LevelLayout again = k.make();
    EXPECT_EQ(again.cells, first.cells);
    EXPECT_EQ(again.roomCount, first.roomCount);
    EXPECT_EQ(again.start, first.start);
    EXPECT_EQ(again.end, first.end);
    EXPECT_EQ(host::Random::Range(0, 1 << 30), nextDraw);
    std::set<std::string> plans;
    // Equal plans collapse in the set, so at least 6 of the 10 seeds must give different texts; a
    // few repeats are allowed.
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      host::Random::seed(seed);
      plans.insert(k.make().walkTypeText());
    }
    EXPECT_GT(plans.size(), 5u);
  }
}

}  // namespace
