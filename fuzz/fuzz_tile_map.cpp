// The tile-map reader: rows are the input's lines. A map is accepted or refused with a
// message on "rows"; an accepted map's shapes cover every solid, platform, one-way, ladder
// and spike tile exactly once with rectangles of its kind, and no empty tile.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "host/content.h"
#include "host/physics/tile_shapes.h"
#include "host/tile_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::TileMap map;
  map.rows.emplace_back();
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') map.rows.emplace_back();
    else map.rows.back() += char(data[i]);
  }
  if (map.rows.back().empty() && map.rows.size() > 1) map.rows.pop_back();

  host::ContentErrors errors;
  host::FieldErrors fieldErrors(errors, "rooms/fuzz.json", "TileMap", nullptr, 1);
  host::checkFields(map, fieldErrors);  // the rules declared with the fields
  map.validate(fieldErrors);            // and those between them
  // The shapes are made from whatever the rows hold, so they must not trip on a refused map.
  const std::vector<host::TileRect> rects = host::mergeTiles(map.rows);
  if (fieldErrors.failed()) {
    FUZZ_CHECK(!errors.empty() && errors.messages()[0].find("rows") != std::string::npos, "a refusal names rows");
    return 0;
  }
  const int w = map.width(), h = map.height();
  std::vector<int> covered(size_t(w) * size_t(h), 0);
  for (const host::TileRect& r : rects) {
    FUZZ_CHECK(r.width > 0 && r.height > 0 && r.column >= 0 && r.row >= 0 && r.column + r.width <= w &&
                   r.row + r.height <= h,
               "rectangle %d,%d %dx%d outside the %dx%d map", r.column, r.row, r.width, r.height, w, h);
    for (int y = r.row; y < r.row + r.height; ++y)
      for (int x = r.column; x < r.column + r.width; ++x) {
        FUZZ_CHECK(map.tileAt(x, y) == r.kind, "tile %d,%d is not of its rectangle's kind", x, y);
        ++covered[size_t(y) * size_t(w) + size_t(x)];
      }
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int want = map.tileAt(x, y) == host::TileKind::Empty ? 0 : 1;
      FUZZ_CHECK(covered[size_t(y) * size_t(w) + size_t(x)] == want, "tile %d,%d covered %d times", x, y,
                 covered[size_t(y) * size_t(w) + size_t(x)]);
    }
  return 0;
}
