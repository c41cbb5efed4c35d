// Turns the World into a DrawList: the background, the rooms' tile maps (their backdrop,
// then sprites of negative sort order, then the tiles, then the rest of the sprites by
// sort order and creation), the texts (world texts, then screen texts, each by sort order
// and creation; all of them under the UI), the UI of the canvases (laid out for the
// Display's current screen size, its images and texts in one drawing order) and the
// on-screen controls.
#pragma once

#include <vector>

#include "host/render/draw_list.h"
#include "host/render/sprite_library.h"
#include "host/tile_map.h"

namespace host {

class SpriteRenderer;
class TextMesh;
class World;

class SceneDrawer {
 public:
  explicit SceneDrawer(const SpriteLibrary& library);

  void build(const World& world, DrawList& out);

  // The sprite drawn for a tile: solid tiles with no solid tile above get "tiles/solid_top".
  int tileSprite(const TileMap& map, int column, int row) const;
  // Drawn behind every tile that is not solid.
  int backSprite() const { return back_; }

 private:
  struct SpriteEntry {
    int sortOrder;
    size_t sequence;
    const SpriteRenderer* renderer;
  };
  struct TextEntry {
    bool screenSpace;
    int sortOrder;
    size_t sequence;
    const TextMesh* mesh;
  };
  void drawTiles(const TileMap& map, bool backdrop, DrawList& out) const;
  void drawSprite(const SpriteRenderer& r, DrawList& out) const;
  void drawText(const TextMesh& t, DrawList& out) const;

  const SpriteLibrary& library_;
  int solid_, solidTop_, platform_, oneWay_, ladder_, spikes_, back_;
  int camX_ = 0, camY_ = 0;  // view centre, world pixels
  std::vector<const TileMap*> maps_;
  std::vector<SpriteEntry> sprites_;
  std::vector<TextEntry> texts_;
};

}  // namespace host
