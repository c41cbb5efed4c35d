// A rectangle of cells addressed by (row, column), row 0 at the top. Cells are kept row by
// row, and iterating a grid visits them in that order.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

template <class T>
class Grid {
 public:
  Grid() = default;
  Grid(int rows, int cols, const T& fill = T())
      : rows_(rows > 0 && cols > 0 ? rows : 0),
        cols_(rows > 0 && cols > 0 ? cols : 0),
        cells_(std::size_t(rows_) * std::size_t(cols_), fill) {}

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  bool empty() const { return cells_.empty(); }
  bool contains(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }

  T& at(int row, int col) { return cells_[index(row, col)]; }
  const T& at(int row, int col) const { return cells_[index(row, col)]; }

  void clear() { *this = Grid(); }

  auto begin() { return cells_.begin(); }
  auto end() { return cells_.end(); }
  auto begin() const { return cells_.begin(); }
  auto end() const { return cells_.end(); }

  bool operator==(const Grid&) const = default;

 private:
  std::size_t index(int row, int col) const {
    assert(contains(row, col));
    return std::size_t(row) * std::size_t(cols_) + std::size_t(col);
  }
  int rows_ = 0, cols_ = 0;
  std::vector<T> cells_;
};
