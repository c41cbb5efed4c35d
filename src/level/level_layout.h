// The level's plan, before anything is built: which cell of the grid is a room, of which
// exit type, and which rooms are the boss's and the shop. Plain values and the game's
// random generator, no World, so a plan can be made and checked on its own; the
// LevelGenerator then builds the rooms it names.
//
// The walk (algorithm 1) grows rooms from a central cross with four walkers, retried until
// the room count is within bounds, types each room by its room neighbours and marks a boss
// and a shop room. The path (algorithm 2) winds one path from the top row to the bottom
// one, with closing rooms beside its ends. The draws are made in a fixed order, so a seed
// gives the same plan every time.
#pragma once

#include <string>

#include "level/grid.h"

struct LayoutCell {
  int Wall = 0;  // the walk's marks: 0 empty, 1 border, 2 room
  int type = 0;  // exit type 1..15; 0 means the cell is no room
  bool isBossRoom = false;
  bool isShopRoom = false;
  bool operator==(const LayoutCell&) const = default;
};

struct GridPos {
  int row = -1, col = -1;
  bool valid() const { return row >= 0 && col >= 0; }
  bool operator==(const GridPos&) const = default;
};

class LevelLayout {
 public:
  Grid<LayoutCell> cells;
  int roomCount = 0;    // rooms of the plan (cells of a type other than 0)
  GridPos start, end;   // the path's first and last room; unset for the walk

  // The walk on a grid of rows x cols, border included.
  static LevelLayout walk(int rows, int cols, int minRoomCount, int maxRoomCount);
  // The path on an n x n grid, border included.
  static LevelLayout path(int n);

  // The walk's steps, in the order walk() takes them.
  void MyInitializeRooms(int rows, int cols);  // a fresh grid, its border marked
  void MyGenerateRooms();                      // the cross and the walkers; sets roomCount
  void MyGenerateRoomType();
  void GenRondomBossRoom();
  void GenRondomShopRoom();
  // The path's steps, in the order path() takes them.
  void InitializeRooms(int n);
  void GenerateRoomsType();
  void AdjustRooms();
  void CloseRooms();
  void CalcRoomsCount();

  // The debug print of a plan: the walk's marks, types, boss and shop rooms, each a block
  // of one text line per row; the path's types.
  std::string wallText() const;
  std::string walkTypeText() const;
  std::string bossText() const;
  std::string shopText() const;
  std::string pathTypeText() const;

 private:
  // One line of text per row, each cell given by `cellText`.
  template <class F>
  std::string rowsText(F cellText) const;
};
