/*
 * Covers a tile map with rectangles of one kind each and gives the name, layer and trigger flag
 * that go with a kind. The merge first turns the rows of symbols into a flat grid of kinds, then
 * scans that grid while marking the tiles already covered.
 */
#include "host/physics/tile_shapes.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace host {

std::vector<TileRect> mergeTiles(const std::vector<std::string>& rows) {
  // The kind of every tile, read once; short rows padded with empty tiles.
  const int height = int(rows.size());
  int width = 0;
  for (const std::string& row : rows) width = std::max(width, int(row.size()));
  auto at = [&](int c, int r) { return size_t(r) * size_t(width) + size_t(c); };
  // The legend by symbol, once for every map: a level's first step reads every tile of it.
  static const std::array<TileKind, 256> kindOf = [] {
    std::array<TileKind, 256> t;
    for (size_t i = 0; i < t.size(); ++i) {
      const TileLegendEntry* e = legendFor(char(uint8_t(i)));
      t[i] = e ? e->kind : TileKind::Empty;
    }
    return t;
  }();
  std::vector<TileKind> kinds(size_t(width) * size_t(height), TileKind::Empty);
  for (int r = 0; r < height; ++r) {
    const std::string& row = rows[size_t(r)];
    TileKind* out = kinds.data() + at(0, r);
    // The cast to uint8_t matters because char may be signed: a symbol above 127 would otherwise
    // index outside the table.
    for (size_t c = 0; c < row.size(); ++c) out[c] = kindOf[uint8_t(row[c])];
  }
  std::vector<uint8_t> taken(kinds.size(), 0);
  // The bounds are tested before the grid is indexed, so the loops below can probe one past the
  // edge.
  auto freeAt = [&](int c, int r, TileKind k) { return c < width && r < height && kinds[at(c, r)] == k && !taken[at(c, r)]; };

  std::vector<TileRect> out;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      TileKind k = kinds[at(c, r)];
      if (k == TileKind::Empty || taken[at(c, r)]) continue;
      // Example with kinds AAB over AAA: the first rectangle is A, 2 wide and 2 high; B follows at
      // column 2, row 0, and the A below it becomes a 1x1 rectangle of its own.
      int w = 1;
      while (freeAt(c + w, r, k)) ++w;
      int h = 1;
      for (;; ++h) {
        bool whole = true;
        for (int i = 0; i < w && whole; ++i) whole = freeAt(c + i, r + h, k);
        if (!whole) break;
      }
      for (int y = r; y < r + h; ++y)
        for (int x = c; x < c + w; ++x) taken[at(x, y)] = 1;
      out.push_back({k, c, r, w, h});
    }
  return out;
}

const char* tileShapeName(TileKind kind) {
  switch (kind) {
    case TileKind::Solid: return "Solid";
    case TileKind::Platform: return "Platform";
    case TileKind::OneWay: return "OneWay";
    case TileKind::Ladder: return "Ladder";
    case TileKind::Spikes: return "Spikes";
    case TileKind::Empty: break;
  }
  return "Empty";
}

const char* tileShapeLayer(TileKind kind) {
  for (const TileLegendEntry& e : tileLegend())
    if (e.kind == kind) return e.layer;
  return "";
}

bool tileShapeIsTrigger(TileKind kind) { return kind == TileKind::Ladder || kind == TileKind::Spikes; }

}  // namespace host
