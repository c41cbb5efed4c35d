// What of a window must be drawn again, kept as a grid of square cells over the output.
// The cells are anchored on the picture's top-left corner, so a block of view pixels maps
// to whole cells, and cover the whole output (black bars included).
//
// Things drawn over the picture (UI images, texts) are boxes: a box touched by damage must
// be drawn whole, and what it covers again with it, so spread() grows the damage over every
// box it touches until each box is wholly damaged or wholly untouched. Drawing then the
// damaged cells and the boxes that touch them gives the same pixels as drawing everything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

// Output pixels from the top-left corner, y down.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

PixelRect intersect(const PixelRect& a, const PixelRect& b);

class DamageGrid {
 public:
  // An output of outputW x outputH pixels in cells of cell x cell pixels, one of them with
  // its top-left corner at (anchorX, anchorY). Everything starts undamaged.
  void reset(int outputW, int outputH, int anchorX, int anchorY, int cell);

  void markAll();
  void mark(const PixelRect& r);
  void markCell(int column, int row) { damaged_[size_t(row) * size_t(columns_) + size_t(column)] = 1; }
  bool cellDamaged(int column, int row) const { return damaged_[size_t(row) * size_t(columns_) + size_t(column)] != 0; }
  bool touches(const PixelRect& r) const;
  bool any() const;
  // Grows the damage over every box that touches it, until none touches it partly.
  void spread(const std::vector<PixelRect>& boxes);
  // The damaged cells as rectangles clipped to the output: runs of cells along a row,
  // joined with the same run of the rows below.
  void rects(std::vector<PixelRect>& out) const;

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // The cell span [c0, c1) x [r0, r1) a rectangle overlaps, clipped to the grid; false if none.
  bool cellsOf(const PixelRect& r, int& c0, int& r0, int& c1, int& r1) const;

 private:
  int outputW_ = 0, outputH_ = 0;
  int originX_ = 0, originY_ = 0;  // the top-left corner of cell (0, 0); at or above the output's
  int cell_ = 1;
  int columns_ = 0, rows_ = 0;
  std::vector<uint8_t> damaged_;
};

}  // namespace host
