// Turns a tile map into few rectangles, one tile kind each, so bodies sliding along a floor
// of many tiles meet one flat shape and never snag on the seams between tiles.
#pragma once

#include <string>
#include <vector>

#include "host/tile_map.h"

namespace host {

struct TileRect {
  TileKind kind;
  int column, row;    // top-left tile
  int width, height;  // in tiles
};

// Greedy cover of every non-empty tile: rows top to bottom, each new rectangle takes the
// whole run of its kind to the right, then grows down while the rows below match the run.
// Rows of different lengths and unknown symbols are read as empty tiles.
std::vector<TileRect> mergeTiles(const std::vector<std::string>& rows);

// The name, physics layer and trigger flag of the shapes made for a kind.
const char* tileShapeName(TileKind kind);
const char* tileShapeLayer(TileKind kind);
bool tileShapeIsTrigger(TileKind kind);

}  // namespace host
