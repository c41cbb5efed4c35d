/*
 * Finds the grid cells whose picture differs between two draw lists. mark() first marks the strips
 * a move uncovered, then has sort() list each frame's items by cell, and finally compares the two
 * lists of every cell not yet marked. Both sorts use the shared scratch arrays reach_ and loose_,
 * which hold only the latest list's items.
 */
#include "host/render/view_damage.h"

#include <algorithm>
#include <cmath>

namespace host {

PixelRect reachOf(const DrawItem& d) {
  if (d.angle == 0) return {d.x, d.y, d.w, d.h};
  const float px = float(std::lround(d.pivotX)), py = float(std::lround(d.pivotY));
  float r = 0;
  for (float cx : {0.0f, float(d.w)})
    for (float cy : {0.0f, float(d.h)}) r = std::max(r, std::hypot(cx - px, cy - py));
  // Rounding up and the 2 extra pixels leave room around the turned corners: a 16 x 16 sprite with
  // pivot (8, 8) has r = 11.3, so reach is 14 and the square 28 wide.
  const int reach = int(std::ceil(r)) + 2;
  const int x = d.x + int(px), y = d.y + int(py);
  return {x - reach, y - reach, 2 * reach, 2 * reach};
}

void ViewDamage::sort(const std::vector<DrawItem>& items, int dx, int dy, bool moved, DamageGrid& grid, ByCell& out) {
  const size_t cells = size_t(grid.columns()) * size_t(grid.rows());
  out.first.assign(cells + 1, 0);
  reach_.resize(items.size());
  loose_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& d = items[i];
    PixelRect r = reachOf(d);
    // Moves the previous frame's items to where they lie in the current view; the current list is
    // passed with zero shifts.
    r.x -= dx;
    r.y -= dy;
    reach_[i] = r;
    loose_[i] = moved && (d.angle != 0 || d.mirrored);
    if (loose_[i]) {
      grid.mark(r);
      continue;
    }
    int c0, r0, c1, r1;
    if (!grid.cellsOf(r, c0, r0, c1, r1)) continue;
    for (int y = r0; y < r1; ++y)
      for (int x = c0; x < c1; ++x) ++out.first[size_t(y) * size_t(grid.columns()) + size_t(x) + 1];
  }
  // Running sums turn the counts, stored one place up, into start offsets: counts 2, 0, 1 give
  // first = 0, 2, 2, 3.
  for (size_t c = 0; c < cells; ++c) out.first[c + 1] += out.first[c];
  out.items.resize(out.first[cells]);
  out.fill.assign(out.first.begin(), out.first.end() - 1);
  for (size_t i = 0; i < items.size(); ++i) {
    int c0, r0, c1, r1;
    // Must skip the same items as the counting pass, or the writes would overrun a cell's range.
    if (loose_[i] || !grid.cellsOf(reach_[i], c0, r0, c1, r1)) continue;
    for (int y = r0; y < r1; ++y)
      for (int x = c0; x < c1; ++x) out.items[out.fill[size_t(y) * size_t(grid.columns()) + size_t(x)]++] = uint32_t(i);
  }
}

void ViewDamage::mark(const std::vector<DrawItem>& was, const std::vector<DrawItem>& now, int dx, int dy, int viewW,
                      int viewH, DamageGrid& grid) {
  const bool moved = dx != 0 || dy != 0;
  // The strip the move uncovered: the previous picture, moved, leaves it empty.
  if (dx > 0) grid.mark({viewW - dx, 0, dx, viewH});
  if (dx < 0) grid.mark({0, 0, -dx, viewH});
  if (dy > 0) grid.mark({0, viewH - dy, viewW, dy});
  if (dy < 0) grid.mark({0, 0, viewW, -dy});
  // Both sorts come before the comparison because they mark loose items at their old and new
  // places, and those items are in no cell's list.
  sort(was, dx, dy, moved, grid, was_);
  sort(now, 0, 0, moved, grid, now_);
  for (int y = 0; y < grid.rows(); ++y)
    for (int x = 0; x < grid.columns(); ++x) {
      if (grid.cellDamaged(x, y)) continue;
      const size_t c = size_t(y) * size_t(grid.columns()) + size_t(x);
      const uint32_t w0 = was_.first[c], w1 = was_.first[c + 1], n0 = now_.first[c], n1 = now_.first[c + 1];
      bool same = w1 - w0 == n1 - n0;
      for (uint32_t k = 0; same && k < n1 - n0; ++k) {
        DrawItem shifted = was[was_.items[w0 + k]];
        shifted.x -= dx;
        shifted.y -= dy;
        // Compares position by position, so a changed drawing order also marks the cell.
        same = shifted == now[now_.items[n0 + k]];
      }
      if (!same) grid.markCell(x, y);
    }
}

}  // namespace host
