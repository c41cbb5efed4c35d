// A tile map written as text: one character a tile, row 0 on top. The object's position
// is the map's top-left corner; tile (column c, row r) covers x in [c, c+1] and
// y in [-(r+1), -r] relative to it (1 tile = 1 world unit).
#pragma once

#include <string>
#include <vector>

#include "host/component.h"

namespace host {

enum class TileKind { Empty, Solid, Platform, OneWay, Ladder, Spikes };

struct TileLegendEntry {
  char symbol;
  TileKind kind;
  const char* layer;  // physics layer of the tile's collider ("" for none)
};

// '.' empty, '#' solid, '=' platform, '-' one-way platform, 'H' ladder, '^' spikes.
const std::vector<TileLegendEntry>& tileLegend();
const TileLegendEntry* legendFor(char symbol);

class TileMap : public Component {
 public:
  GK_COMPONENT(TileMap)

  std::vector<std::string> rows;  // tuning: the map, one string a row

  void visitFields(FieldVisitor& v) override {
    v.field("rows", rows).required().check<rowsFault>("rows of equal length, tiles . # = - H ^");
  }
  static std::string rowsFault(const std::vector<std::string>& rows);

  int width() const { return rows.empty() ? 0 : int(rows.front().size()); }
  int height() const { return int(rows.size()); }
  // Empty outside the map.
  TileKind tileAt(int column, int row) const;
};

}  // namespace host
