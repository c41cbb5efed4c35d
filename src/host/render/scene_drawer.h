// Turns the World into a DrawList: the background, the rooms' tile maps (their backdrop,
// then sprites of negative sort order, then the tiles, then the rest of the sprites by
// sort order and creation), the texts (world texts, then screen texts, each by sort order
// and creation; all of them under the UI), the UI of the canvases (laid out for the
// Display's current screen size, its images and texts in one drawing order) and the
// on-screen controls.
#pragma once

#include <deque>
#include <string>
#include <string_view>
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

  // The tile art of the scene's TileLook (found by build(); "moss" before the first).
  const std::string& look() const { return set_->look; }
  void useLook(std::string_view look);

  // The sprite drawn for a tile: solid tiles with no solid tile above get "solid_top".
  int tileSprite(const TileMap& map, int column, int row) const;
  // Drawn behind every tile that is not solid.
  int backSprite() const { return set_->back; }
  // The backdrop at a tile of the world grid: now and then one of the look's variants.
  int backSpriteAt(int worldColumn, int worldRow) const;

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

  struct TileSet {
    std::string look;
    int solid, solidTop, platform, oneWay, ladder, spikes, back;
    std::vector<int> variants;  // the look's back_1..back_3 that exist
  };
  const TileSet& tileSet(std::string_view look);

  const SpriteLibrary& library_;
  std::deque<TileSet> sets_;  // every look seen so far (set_ points into it)
  const TileSet* set_ = nullptr;
  int camX_ = 0, camY_ = 0;  // view centre, world pixels
  std::vector<const TileMap*> maps_;
  std::vector<SpriteEntry> sprites_;
  std::vector<TextEntry> texts_;
};

}  // namespace host
