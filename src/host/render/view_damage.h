// What of the view must be drawn again between two frames of the world part of a DrawList.
// The previous frame's picture is kept and, when the view moved (the lists' scroll differs),
// shifted along with it; a cell of the grid is then drawn again only where the strip the
// move uncovered lies, or where the items that touch the cell are not the same ones, in the
// same order, at the same places (the previous frame's moved with the view).
//
// A turned or mirrored sprite counts as changed whenever the view moves: its pixels are
// worked out from its place on the target, so they need not come out the same moved.
//
// Drawing then the damaged cells (the background, then every item that touches them, after
// DamageGrid::spread over the items' reach) gives the same view as drawing it whole.
#pragma once

#include <cstdint>
#include <vector>

#include "host/render/damage_grid.h"
#include "host/render/draw_list.h"

namespace host {

// The view pixels an item may cover: its rectangle, or turned about its pivot, the square
// its farthest corner sweeps.
PixelRect reachOf(const DrawItem& d);

class ViewDamage {
 public:
  // Marks on `grid` (over a view of the grid's size) what differs between the view drawn
  // from `was` and from `now`, the view having moved by (dx, dy) view pixels in between:
  // what stayed put in the world lies (dx, dy) further up and left in `now`.
  void mark(const std::vector<DrawItem>& was, const std::vector<DrawItem>& now, int dx, int dy, int viewW, int viewH,
            DamageGrid& grid);

 private:
  // The items touching each cell, in drawing order: cell c's are at [first[c], first[c + 1]).
  struct ByCell {
    std::vector<uint32_t> first, items, fill;
  };
  void sort(const std::vector<DrawItem>& items, int dx, int dy, bool moved, DamageGrid& grid, ByCell& out);

  ByCell was_, now_;
  std::vector<PixelRect> reach_;
  std::vector<uint8_t> loose_;  // by item: counts as changed (marked directly, in no cell's list)
};

}  // namespace host
