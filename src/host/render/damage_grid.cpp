/*
 * Tracks which parts of an output need drawing again, as one byte for each grid cell. reset must
 * size the grid before damage is marked; mark and touches turn pixel rectangles into cell spans
 * through cellsOf. Once the damage is marked, spread widens it over the boxes it reaches, and
 * rects then turns the cells back into pixel rectangles.
 */
#include "host/render/damage_grid.h"

#include <algorithm>

namespace host {

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that only share an edge do not overlap and give the empty rectangle.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
// Integer division cuts towards zero, so negative values need their own branch: -3 by 8 gives -1,
// not 0. b must be positive.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int ceilDiv(int a, int b) { return floorDiv(a + b - 1, b); }
}  // namespace

void DamageGrid::reset(int outputW, int outputH, int anchorX, int anchorY, int cell) {
  outputW_ = std::max(0, outputW);
  outputH_ = std::max(0, outputH);
  cell_ = std::max(1, cell);
  // The last cell corner on the anchor's grid at or above-left of the output's corner.
  originX_ = anchorX - cell_ * ceilDiv(anchorX, cell_);
  // An anchor of 20 with cells of 8 gives 20 - 8 * 3 = -4, so the first cell hangs partly outside
  // the output.
  originY_ = anchorY - cell_ * ceilDiv(anchorY, cell_);
  // Rounded up so the last cell covers the edge: a width of 100 from -4 takes 13 columns.
  columns_ = (outputW_ - originX_ + cell_ - 1) / cell_;
  rows_ = (outputH_ - originY_ + cell_ - 1) / cell_;
  damaged_.assign(size_t(columns_) * size_t(rows_), 0);
}

void DamageGrid::markAll() { std::fill(damaged_.begin(), damaged_.end(), uint8_t(1)); }

bool DamageGrid::cellsOf(const PixelRect& r, int& c0, int& r0, int& c1, int& r1) const {
  const PixelRect clipped = intersect(r, {0, 0, outputW_, outputH_});
  if (clipped.empty()) return false;
  // After clipping, no coordinate is left of or above the origin, so plain division rounds down.
  c0 = (clipped.x - originX_) / cell_;
  r0 = (clipped.y - originY_) / cell_;
  // Goes by the last pixel inside, so a rectangle that ends on a cell border does not claim the
  // next cell.
  c1 = (clipped.x + clipped.w - 1 - originX_) / cell_ + 1;
  r1 = (clipped.y + clipped.h - 1 - originY_) / cell_ + 1;
  return true;
}

void DamageGrid::mark(const PixelRect& r) {
  int c0, r0, c1, r1;
  if (!cellsOf(r, c0, r0, c1, r1)) return;
  for (int y = r0; y < r1; ++y)
    std::fill_n(damaged_.begin() + long(y) * columns_ + c0, c1 - c0, uint8_t(1));
}

bool DamageGrid::touches(const PixelRect& r) const {
  int c0, r0, c1, r1;
  if (!cellsOf(r, c0, r0, c1, r1)) return false;
  for (int y = r0; y < r1; ++y)
    for (int x = c0; x < c1; ++x)
      if (damaged_[size_t(y) * size_t(columns_) + size_t(x)]) return true;
  return false;
}

bool DamageGrid::any() const { return std::find(damaged_.begin(), damaged_.end(), uint8_t(1)) != damaged_.end(); }

void DamageGrid::spread(const std::vector<PixelRect>& boxes) {
  // A box marked whole stays so; each round marks at least one more box or ends.
  std::vector<bool> whole(boxes.size(), false);
  // Marking a box can bring damage to one passed over earlier in the list, hence the repeated
  // rounds.
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (whole[i] || !touches(boxes[i])) continue;
      mark(boxes[i]);
      whole[i] = true;
      grew = true;
    }
  }
}

void DamageGrid::rects(std::vector<PixelRect>& out) const {
  out.clear();
  const PixelRect output{0, 0, outputW_, outputH_};
  // Runs of the row above that may still grow downwards: (index in out, first column, end column).
  struct Open {
    size_t rect;
    int c0, c1;
  };
  std::vector<Open> open, next;
  for (int y = 0; y < rows_; ++y) {
    next.clear();
    const uint8_t* row = damaged_.data() + size_t(y) * size_t(columns_);
    for (int x = 0; x < columns_;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      const int c0 = x;
      while (x < columns_ && row[x]) ++x;
      const PixelRect cells{originX_ + c0 * cell_, originY_ + y * cell_, (x - c0) * cell_, cell_};
      // Only a run with exactly the same columns is joined; any other starts a new rectangle.
      auto same = std::find_if(open.begin(), open.end(), [&](const Open& o) { return o.c0 == c0 && o.c1 == x; });
      if (same != open.end()) {
        PixelRect& r = out[same->rect];
        // The height is measured from r.y, as the top row may have been clipped: with origin -4
        // and cells of 8, a first row of height 4 grows to 12.
        const PixelRect grown = intersect({r.x, r.y, r.w, cells.y + cells.h - r.y}, output);
        r = grown;
        next.push_back(*same);
      } else {
        out.push_back(intersect(cells, output));
        next.push_back({out.size() - 1, c0, x});
      }
    }
    // A run that this row did not continue drops out here, so its rectangle cannot grow across a
    // gap.
    open.swap(next);
  }
}

}  // namespace host
