// Merging tiles into rectangles: one shape a run, grown down while the rows below match.
#include "host/physics/tile_shapes.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using host::TileKind;
using host::TileRect;

// Runs mergeTiles on small character grids and compares the rectangles in order, each flattened to
// a tuple so that one comparison covers all five fields.
auto asTuple(const TileRect& r) { return std::tuple(r.kind, r.column, r.row, r.width, r.height); }

void expectRects(const std::vector<TileRect>& got, const std::vector<TileRect>& want) {
  // Stops the helper on a size mismatch, so the loop can't index past the end of want.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(asTuple(got[i]), asTuple(want[i])) << "rectangle " << i;
}

TEST(TileShapes, EveryKindMergesIntoItsOwnRectangles) {
  expectRects(host::mergeTiles({"##..##",
                                "##..##",
                                "..==..",
                                "H-----",
                                "H.^^.."}),
              {{TileKind::Solid, 0, 0, 2, 2},
               {TileKind::Solid, 4, 0, 2, 2},
               {TileKind::Platform, 2, 2, 2, 1},
               {TileKind::Ladder, 0, 3, 1, 2},
               {TileKind::OneWay, 1, 3, 5, 1},
               {TileKind::Spikes, 2, 4, 2, 1}});
}

TEST(TileShapes, RaggedRowsAndUnknownSymbolsReadAsEmpty) {
  // Row 0 is two wide and row 1 only one, so they stay apart. Column 0 then matches in rows 1 and
  // 2, giving height 2, while x cuts off the last tile.
  expectRects(host::mergeTiles({"##", "#", "#x#"}),
              {{TileKind::Solid, 0, 0, 2, 1}, {TileKind::Solid, 0, 1, 1, 2}, {TileKind::Solid, 2, 2, 1, 1}});
}

}  // namespace
