// The damage grid of the window: cells anchored on the picture's corner and covering the
// whole output, rectangles marked as whole cells, damage spread over the boxes drawn on top
// until none is touched in part, and the damaged area handed out as few rectangles.
#include "host/render/damage_grid.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using host::PixelRect;

// The picture of a 1280 x 720 window at 3x: 1152 x 648 at (64, 36), cells of 16 view pixels.
host::DamageGrid windowGrid() {
  host::DamageGrid g;
  g.reset(1280, 720, 64, 36, 48);
  return g;
}

int damagedPixels(const host::DamageGrid& g) {
  std::vector<PixelRect> rects;
  g.rects(rects);
  int n = 0;
  for (const PixelRect& r : rects) n += r.w * r.h;
  return n;
}

TEST(DamageGrid, CellsSitOnThePictureAndCoverTheWholeOutput) {
  host::DamageGrid g = windowGrid();
  // A cell corner at the picture's corner, cells over the bars (64 pixels wide left and
  // right, 36 high above and below): 2 + 24 + 2 across, 1 + 13.5 + 1.5 down.
  EXPECT_EQ(g.columns(), 28);
  EXPECT_EQ(g.rows(), 16);
  EXPECT_FALSE(g.any());
  g.mark({64, 36, 48, 48});  // exactly the picture's first cell
  std::vector<PixelRect> rects;
  g.rects(rects);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0], (PixelRect{64, 36, 48, 48}));
  g.markAll();
  g.rects(rects);
  ASSERT_EQ(rects.size(), 1u);  // one run a row, joined downwards
  EXPECT_EQ(rects[0], (PixelRect{0, 0, 1280, 720}));
}

TEST(DamageGrid, MarksWholeCellsClippedToTheOutput) {
  struct Case {
    const char* name;
    PixelRect marked;
    std::vector<PixelRect> expected;
  } cases[] = {
      {"one pixel", {100, 100, 1, 1}, {{64, 84, 48, 48}}},
      {"across four cells", {110, 130, 10, 10}, {{64, 84, 96, 96}}},
      {"the bars' corner", {0, 0, 5, 5}, {{0, 0, 16, 36}}},
      {"past the lower right corner", {1270, 700, 50, 50}, {{1264, 660, 16, 60}}},
      {"wholly outside", {-100, -100, 50, 50}, {}},
      {"empty", {500, 500, 0, 10}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::DamageGrid g = windowGrid();
    g.mark(c.marked);
    std::vector<PixelRect> rects;
    g.rects(rects);
    EXPECT_EQ(rects, c.expected);
    EXPECT_EQ(g.any(), !c.expected.empty());
  }
}

TEST(DamageGrid, RowsOfTheSameRunJoinAndOthersStayApart) {
  host::DamageGrid g = windowGrid();
  g.mark({64, 36, 96, 96});    // two cells by two
  g.mark({64, 132, 48, 48});   // then only the first column below
  g.mark({640, 36, 48, 48});   // and a cell far off on the first row
  std::vector<PixelRect> rects;
  g.rects(rects);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0], (PixelRect{64, 36, 96, 96}));
  EXPECT_EQ(rects[1], (PixelRect{640, 36, 48, 48}));
  EXPECT_EQ(rects[2], (PixelRect{64, 132, 48, 48}));
}

TEST(DamageGrid, DamageSpreadsOverTheBoxesItTouchesAndTheirsInTurn) {
  host::DamageGrid g = windowGrid();
  g.mark({64, 36, 1, 1});
  const std::vector<PixelRect> boxes = {
      {600, 300, 100, 100},  // touches b only: damaged once b is
      {70, 40, 300, 20},     // touches the damage
      {300, 50, 320, 260},   // touches the second
      {900, 500, 50, 50},    // touches nothing
  };
  g.spread(boxes);
  EXPECT_TRUE(g.touches(boxes[0]));
  EXPECT_FALSE(g.touches(boxes[3]));
  // Every box is now damaged whole or not at all.
  std::vector<PixelRect> rects;
  g.rects(rects);
  for (const PixelRect& b : boxes) {
    int inside = 0;
    for (const PixelRect& r : rects) inside += host::intersect(b, r).w * host::intersect(b, r).h;
    EXPECT_TRUE(inside == 0 || inside == b.w * b.h) << b.x << "," << b.y;
  }
}

TEST(DamageGrid, AfterSpreadingNoBoxIsDamagedInPart) {
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    host::DamageGrid g;
    const int w = 200 + int(rng() % 1800), h = 200 + int(rng() % 1000), cell = 16 * (1 + int(rng() % 5));
    g.reset(w, h, int(rng() % 200), int(rng() % 200), cell);
    std::vector<PixelRect> boxes;
    for (int i = 0; i < 20; ++i)
      boxes.push_back({int(rng() % w) - 50, int(rng() % h) - 50, 1 + int(rng() % 300), 1 + int(rng() % 200)});
    g.mark({int(rng() % w), int(rng() % h), 1, 1});
    g.spread(boxes);
    const int before = damagedPixels(g);
    for (const PixelRect& b : boxes)
      if (g.touches(b)) g.mark(b);
    EXPECT_EQ(damagedPixels(g), before) << "round " << round;  // marking a touched box adds nothing
  }
}

}  // namespace
