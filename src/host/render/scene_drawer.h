// Turns the World into a DrawList: the background, the rooms' tile maps (their backdrop,
// then sprites of negative sort order, then the tiles, then the rest of the sprites by
// sort order and creation), the texts (world texts, then screen texts, each by sort order
// and creation; all of them under the UI), the UI of the canvases (laid out for the
// Display's current screen size, its images and texts in one drawing order) and the
// on-screen controls.
//
// A drawer keeps what it found in the World from frame to frame: the drawable components
// of each kind, in creation order, and the sprites and texts sorted by sort order. It looks
// through the objects again only when the World's structure version changes (objects or
// components made or destroyed, components switched, objects re-parented), and sorts again
// only when that happens or a sort order changed; what is inactive, switched off, hidden or
// empty in a frame is passed over in that frame.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/draw_list.h"
#include "host/render/sprite_library.h"
#include "host/render/type_kinds.h"
#include "host/tile_map.h"
#include "host/ui/ui_drawer.h"

namespace host {

class Camera;
class OnScreenStick;
class SpriteRenderer;
class TextMesh;
class TileLook;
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
  // What the World holds to draw, each kind in creation order: objects by creation, an
  // object's components in their order.
  struct Found {
    const World* world = nullptr;
    uint64_t version = 0;
    std::vector<const SpriteRenderer*> sprites;
    std::vector<const TextMesh*> texts;
    std::vector<bool> textOnScreen;  // by texts: a screen text
    std::vector<const TileMap*> maps;
    std::vector<const TileLook*> looks;
    std::vector<const Camera*> cameras;
    std::vector<const OnScreenStick*> sticks;
  };
  // An order of a kind's components by sort order, then creation, and the sort orders it
  // was made with.
  struct Sorted {
    std::vector<uint32_t> order;
    std::vector<int> keys;
    bool fresh = false;  // made for the current Found
  };
  // What a component is to the drawer, asked of its type once.
  enum class Kind : uint8_t { Sprite, Text, Map, Look, Camera, Stick, Other };
  struct Kinds {
    TypeKinds<Kind> byType;
    static Kind classify(const Component& c);
    Kind of(const Component& c) { return byType.of(c, classify); }
  };
  void find(const World& world);
  void sortSprites();
  void sortTexts();
  void drawTiles(const TileMap& map, bool backdrop, DrawList& out);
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
  Kinds kinds_;
  Found found_;
  Sorted spriteOrder_, textOrder_;
  std::vector<const TileMap*> maps_;  // this frame's
  std::vector<int> columnX_, rowY_;     // a map's tile centres in view pixels, this frame's
  UiDrawer ui_;
};

}  // namespace host
