/*
 * Builds a level plan by filling one grid of cells in place, in one of two ways. Each step reads
 * what the earlier ones left in the cells, so the order of calls matters. The walk marks Wall
 * first, derives type from those marks, then picks the special rooms among the typed cells. The
 * path writes type directly, then corrects it, adds dead ends and counts the result.
 */
#include "level/level_layout.h"

#include "host/random.h"
#include "level/room.h"

using host::Random;

// ---- the walk ------------------------------------------------------------------------

LevelLayout LevelLayout::walk(int rows, int cols, int minRoomCount, int maxRoomCount) {
  LevelLayout plan;
  // Each attempt starts on a fresh grid. The cross alone makes five rooms, so a maximum below 5
  // would keep this loop running forever.
  do {
    plan.MyInitializeRooms(rows, cols);
    plan.MyGenerateRooms();
  } while (plan.roomCount < minRoomCount || plan.roomCount > maxRoomCount);
  plan.MyGenerateRoomType();
  plan.GenRondomBossRoom();
  plan.GenRondomShopRoom();
  return plan;
}

void LevelLayout::MyInitializeRooms(int rows, int cols) {
  cells = Grid<LayoutCell>(rows, cols);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j)
      if (i == 0 || i == rows - 1 || j == 0 || j == cols - 1) cells.at(i, j).Wall = 1;
}

void LevelLayout::MyGenerateRooms() {
  roomCount = 0;
  const int R = cells.rows() / 2, C = cells.cols() / 2;
  const int cross[5][2] = {{R, C}, {R, C - 1}, {R, C + 1}, {R - 1, C}, {R + 1, C}};
  for (const auto& rc : cross) {
    cells.at(rc[0], rc[1]).Wall = 2;
    ++roomCount;
  }
  struct Walker {
    int r, c;
    bool active;
  };
  Walker walkers[4] = {{R, C - 1, true}, {R, C + 1, true}, {R - 1, C, true}, {R + 1, C, true}};
  bool any = true;
  while (any) {
    any = false;
    // A walker that steps onto the border or an existing room stops for good, and the loop ends
    // after a round in which none moved. The marked border is what keeps the indices inside the
    // grid.
    for (Walker& w : walkers) {
      if (!w.active) continue;
      int dir = Random::Range(1, 5);
      int r = w.r, c = w.c;
      if (dir == 1) --c;
      else if (dir == 2) ++c;
      else if (dir == 3) --r;
      else ++r;
      LayoutCell& target = cells.at(r, c);
      if (target.Wall == 1 || target.Wall == 2) {
        w.active = false;
        continue;
      }
      target.Wall = 2;
      ++roomCount;
      w.r = r;
      w.c = c;
      any = true;
    }
  }
}

void LevelLayout::MyGenerateRoomType() {
  auto isRoom = [&](int r, int c) { return cells.at(r, c).Wall == 2; };
  // Skipping the border keeps the four neighbour lookups in range. A room with rooms only to its
  // left and below gets type 8.
  for (int i = 1; i < cells.rows() - 1; ++i)
    for (int j = 1; j < cells.cols() - 1; ++j)
      if (isRoom(i, j)) cells.at(i, j).type = typeOfExits(isRoom(i, j - 1), isRoom(i, j + 1), isRoom(i - 1, j), isRoom(i + 1, j));
}

void LevelLayout::GenRondomBossRoom() {
  while (true) {
    int r = Random::Range(0, cells.rows());
    int c = Random::Range(0, cells.cols());
    LayoutCell& cell = cells.at(r, c);
    if (cell.type != 0) {
      cell.isBossRoom = true;
      return;
    }
  }
}

void LevelLayout::GenRondomShopRoom() {
  // Must follow the boss draw, whose flag it tests. The five cross rooms guarantee that a free one
  // exists.
  while (true) {
    int r = Random::Range(0, cells.rows());
    int c = Random::Range(0, cells.cols());
    LayoutCell& cell = cells.at(r, c);
    if (cell.type != 0 && !cell.isBossRoom) {
      cell.isShopRoom = true;
      return;
    }
  }
}

// ---- the path ------------------------------------------------------------------------

LevelLayout LevelLayout::path(int n) {
  LevelLayout plan;
  plan.InitializeRooms(n);
  plan.GenerateRoomsType();
  plan.AdjustRooms();
  plan.CloseRooms();
  plan.CalcRoomsCount();
  return plan;
}

void LevelLayout::InitializeRooms(int n) {
  cells = Grid<LayoutCell>(n, n);
  roomCount = 0;
  start = end = GridPos();
}

void LevelLayout::GenerateRoomsType() {
  const int n = cells.rows();
  int col = Random::Range(1, n - 1);
  int row = 1;
  cells.at(row, col).type = 1;
  start = {row, col};
  if (n - 1 < 2) return;
  do {
    int r = Random::Range(0, 5);
    int move = 0;  // -1 left, +1 right, 0 drop
    // Of the draws 0 to 4, two lean left, two lean right and only 2 asks for a drop. At a side
    // column the step turns round; with a single interior column (n = 3) every draw drops.
    if (r == 0 || r == 1) {
      if (col >= 2) move = -1;
      else if (col < n - 2) move = 1;
    } else if (r == 3 || r == 4) {
      if (col < n - 2) move = 1;
      else if (col >= 2) move = -1;
    }
    if (move != 0) {
      // A visited neighbour is not re-entered: col stays and another draw follows.
      if (cells.at(row, col + move).type == 0) col += move;
      cells.at(row, col).type = 1;
    } else {
      if (row + 1 < n - 1) {
        // Dropping straight on from a landing cell replaces its 3 with 2, which has no upward
        // exit; AdjustRooms gives that back.
        cells.at(row, col).type = 2;
        cells.at(row + 1, col).type = 3;
        ++row;
      } else {
        end = {row, col};
        break;
      }
    }
  } while (row < n - 1);
}

void LevelLayout::AdjustRooms() {
  // Row by row from the second: a drop below a drop (or a shaft) becomes a shaft.
  for (int i = 1; i < cells.rows(); ++i)
    for (int j = 0; j < cells.cols(); ++j) {
      // Changed cells count for the row below: a column of 2, 2, 2 becomes 2, 6, 6.
      int& t = cells.at(i, j).type;
      const int above = cells.at(i - 1, j).type;
      if (t == 2 && (above == 2 || above == 6)) t = 6;
    }
}

void LevelLayout::CloseRooms() {
  const int n = cells.cols();
  auto onPath = [](int t) { return t == 1 || t == 2 || t == 3 || t == 6; };
  for (int i = 0; i < cells.rows(); ++i)
    for (int j = 0; j < n; ++j) {
      int& t = cells.at(i, j).type;
      // Types 4 and 5 are not on the path, so closing rooms do not spread. With n = 6, a row 0 0 3
      // 1 2 0 becomes 0 5 3 1 2 4.
      if (j < n - 1 && t == 0 && onPath(cells.at(i, j + 1).type)) t = 5;
      if (j >= 2 && t == 0 && onPath(cells.at(i, j - 1).type)) t = 4;
    }
}

void LevelLayout::CalcRoomsCount() {
  roomCount = 0;
  for (const LayoutCell& c : cells)
    if (c.type > 0) ++roomCount;
}

// ---- the debug print -----------------------------------------------------------------

template <class F>
std::string LevelLayout::rowsText(F cellText) const {
  std::string text;
  for (int i = 0; i < cells.rows(); ++i) {
    for (int j = 0; j < cells.cols(); ++j) text += cellText(cells.at(i, j));
    text += "\n";
  }
  return text;
}

std::string LevelLayout::wallText() const {
  return rowsText([](const LayoutCell& c) { return std::to_string(c.Wall) + ' '; });
}

std::string LevelLayout::walkTypeText() const {
  // Pads to two digits, so 7 prints as 07 and the columns line up.
  return rowsText([](const LayoutCell& c) { return (c.type <= 9 ? "0" : "") + std::to_string(c.type) + ' '; });
}

std::string LevelLayout::bossText() const {
  return rowsText([](const LayoutCell& c) { return std::string(c.isBossRoom ? "True " : "False "); });
}

std::string LevelLayout::shopText() const {
  return rowsText([](const LayoutCell& c) { return std::string(c.isShopRoom ? "True " : "False "); });
}

std::string LevelLayout::pathTypeText() const {
  return rowsText([](const LayoutCell& c) { return std::to_string(c.type) + ' '; });
}
