/*
 * Defines the characters a tile map may use and looks up tiles in its rows of text. The legend
 * list fills a table by character, which both the check of whole maps and the lookup of one tile
 * read. A new symbol goes into that list and into the legend text of the fault message.
 */
#include "host/tile_map.h"

#include <array>
#include <cstdint>

#include "host/content.h"

namespace host {

const std::vector<TileLegendEntry>& tileLegend() {
  static const std::vector<TileLegendEntry> legend = {
      {'.', TileKind::Empty, ""},           {'#', TileKind::Solid, "Foreground"},
      {'=', TileKind::Platform, "Platform"}, {'-', TileKind::OneWay, "OneWayPlatform"},
      {'H', TileKind::Ladder, "Ladder"},     {'^', TileKind::Spikes, "Trap"},
  };
  return legend;
}

const TileLegendEntry* legendFor(char symbol) {
  // Every tile of every map is looked up: a table by symbol, made once.
  static const std::array<const TileLegendEntry*, 256> bySymbol = [] {
    // Starts all null, which marks unknown symbols. The stored pointers stay good because the
    // legend is static and constant.
    std::array<const TileLegendEntry*, 256> t{};
    for (const auto& e : tileLegend())
      if (!t[uint8_t(e.symbol)]) t[uint8_t(e.symbol)] = &e;
    return t;
  }();
  // char may be signed, so without the cast a byte above 127 could become a negative index.
  return bySymbol[uint8_t(symbol)];
}

std::string TileMap::rowsFault(const std::vector<std::string>& rows) {
  if (rows.empty()) return "a tile map needs at least one row";
  size_t w = rows.front().size();
  if (w == 0) return "row 0 is empty";
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].size() != w)
      return "row " + std::to_string(r) + " has " + std::to_string(rows[r].size()) + " tiles, row 0 has " +
             std::to_string(w);
    for (size_t c = 0; c < w; ++c)
      if (!legendFor(rows[r][c]))
        return "row " + std::to_string(r) + " column " + std::to_string(c) + ": unknown tile '" +
               std::string(1, rows[r][c]) + "' (legend: . # = - H ^)";
  }
  return "";
}

TileKind TileMap::tileAt(int column, int row) const {
  // Places outside the map count as empty, so callers may ask past its edges.
  if (row < 0 || row >= height() || column < 0 || column >= width()) return TileKind::Empty;
  const TileLegendEntry* e = legendFor(rows[size_t(row)][size_t(column)]);
  return e ? e->kind : TileKind::Empty;
}

}  // namespace host
