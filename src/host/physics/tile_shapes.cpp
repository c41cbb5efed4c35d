#include "host/physics/tile_shapes.h"

namespace host {

namespace {
TileKind kindAt(const std::vector<std::string>& rows, int column, int row) {
  if (row < 0 || row >= int(rows.size()) || column < 0 || column >= int(rows[size_t(row)].size()))
    return TileKind::Empty;
  const TileLegendEntry* e = legendFor(rows[size_t(row)][size_t(column)]);
  return e ? e->kind : TileKind::Empty;
}
}  // namespace

std::vector<TileRect> mergeTiles(const std::vector<std::string>& rows) {
  std::vector<TileRect> out;
  std::vector<std::vector<bool>> taken(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) taken[r].assign(rows[r].size(), false);
  auto freeAt = [&](int c, int r, TileKind k) { return kindAt(rows, c, r) == k && !taken[size_t(r)][size_t(c)]; };

  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < int(rows[size_t(r)].size()); ++c) {
      TileKind k = kindAt(rows, c, r);
      if (k == TileKind::Empty || taken[size_t(r)][size_t(c)]) continue;
      int w = 1;
      while (freeAt(c + w, r, k)) ++w;
      int h = 1;
      for (;; ++h) {
        bool whole = true;
        for (int i = 0; i < w && whole; ++i) whole = freeAt(c + i, r + h, k);
        if (!whole) break;
      }
      for (int y = r; y < r + h; ++y)
        for (int x = c; x < c + w; ++x) taken[size_t(y)][size_t(x)] = true;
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
