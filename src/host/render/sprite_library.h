// Sprites: our own pixel art, stored as text in content/sprites/NAME.json and packed into
// atlas pages at start-up.
//
//   {"palette": {"a": "#3b2d4f", "b": "#ffcc88ff"},
//    "sprites": {"idle_0": {"pivot": [8, 12], "rows": ["....aaaa....", ...]}}}
//
// '.' is always transparent; a palette key is one character; colours are #rrggbb or
// #rrggbbaa; the pivot is in pixels from the sprite's top-left (default: the centre); all
// rows are equally long. A sprite is named after its file and key: "player/idle_0" (a file
// in a sub-folder, sprites/fx/dust.json, gives "fx/dust/...").
// "outline": "#rrggbb" at the top of a file (or on one sprite; false there for none) rings
// every opaque pixel with one pixel of that colour on its four sides, where the pixel next
// to it is transparent: the sprite grows by a pixel on every side and its pivot moves
// with it, so the art stays where it was drawn.
// Sprite 0 is the checker drawn for a name the library does not know.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/render/color.h"

namespace host {

class Content;
class ContentErrors;
class Json;

struct SpriteInfo {
  std::string name;
  int page = 0;                 // atlas page
  int x = 0, y = 0, w = 0, h = 0;  // rectangle in the page, pixels
  float pivotX = 0, pivotY = 0;    // pixels from the sprite's top-left
};

struct AtlasPage {
  int width = 0, height = 0;
  std::vector<Rgba8> pixels;  // rows top to bottom
};

class SpriteLibrary {
 public:
  static constexpr int kMissing = 0;     // the checker
  static constexpr int kPageSize = 1024;  // atlas page width and largest height, pixels
  static constexpr int kMaxSpriteSize = kPageSize - 2;

  SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // Reads every file below sprites/ and packs the atlas. Faults go to errors as
  // file:line: field: message; a faulty sprite is left out (and drawn as the checker).
  void load(const Content& content, ContentErrors& errors);
  // Decodes one sprite file; call pack() after the last one.
  void addFile(std::string_view path, const Json& doc, ContentErrors& errors);
  void pack();

  int find(std::string_view name) const;  // -1 when unknown
  int findOrMissing(std::string_view name) const {
    int id = find(name);
    return id < 0 ? kMissing : id;
  }
  const SpriteInfo& info(int id) const { return sprites_[size_t(id)]; }
  size_t size() const { return sprites_.size(); }
  const std::vector<AtlasPage>& pages() const { return pages_; }
  // Frees every pixel (the pages' sizes and the sprites' places stay): for a back-end that
  // has copied the pages into textures and draws from those. Afterwards the pages hold no
  // pixels and pixel() answers transparent.
  void releasePixels();
  // The colour of pixel (x, y) of a sprite, counted from its top-left (after pack()).
  Rgba8 pixel(int id, int x, int y) const;
  // Different for every library, so caches of sprite ids can tell libraries apart.
  uint64_t serial() const { return serial_; }

  // The pixels of a w x h sprite ringed by the outline colour, (w + 2) x (h + 2).
  static std::vector<Rgba8> outlined(const std::vector<Rgba8>& pixels, int w, int h, Rgba8 color);

  // "sprites/player.json" -> "player".
  static std::string prefixOf(std::string_view path);

 private:
  int addSprite(std::string name, int w, int h, float pivotX, float pivotY, std::vector<Rgba8> pixels);

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::vector<SpriteInfo> sprites_;
  std::vector<std::vector<Rgba8>> unpacked_;  // decoded pixels, by sprite
  std::unordered_map<std::string, int, Hash, std::equal_to<>> byName_;
  std::vector<AtlasPage> pages_;
  uint64_t serial_;
};

}  // namespace host
