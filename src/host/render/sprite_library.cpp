/*
 * Turns JSON sprite files, drawn as rows of palette characters, into RGBA sprites and packs them
 * into atlas pages. load() passes each file to addFile(), which checks it and hands the good
 * sprites to addSprite(); pack() then places all of them at once. A sprite's id is its index in
 * both sprites_ and unpacked_, so the two grow together. pack() copies out of unpacked_, so
 * releasePixels() belongs after the last load().
 */
#include "host/render/sprite_library.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "host/content.h"
#include "host/json.h"

namespace host {

namespace {

// Atomic, so libraries constructed on different threads still draw different numbers; counting
// starts at 1, which leaves 0 for no library.
std::atomic<uint64_t> nextSerial{1};

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Names a character for an error message: 'x' if it shows in print, else its code, so a space
// becomes "byte 0x20".
std::string charName(unsigned char c) {
  if (c >= 0x21 && c < 0x7f) return std::string("'") + char(c) + "'";
  char buf[16];
  std::snprintf(buf, sizeof buf, "byte 0x%02x", c);
  return buf;
}

}  // namespace

// The result is one pixel larger on every side, so the caller has to move the pivot by 1. Only the
// four direct neighbours count, not diagonals: a single opaque pixel becomes a plus shape in a 3x3
// image with clear corners. Any alpha above 0 counts as opaque here.
std::vector<Rgba8> SpriteLibrary::outlined(const std::vector<Rgba8>& px, int w, int h, Rgba8 color) {
  const int ow = w + 2, oh = h + 2;
  std::vector<Rgba8> out(size_t(ow) * size_t(oh), Rgba8{0, 0, 0, 0});
  auto opaque = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && px[size_t(y * w + x)].a > 0; };
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      const int sx = x - 1, sy = y - 1;
      if (opaque(sx, sy))
        out[size_t(y * ow + x)] = px[size_t(sy * w + sx)];
      else if (opaque(sx - 1, sy) || opaque(sx + 1, sy) || opaque(sx, sy - 1) || opaque(sx, sy + 1))
        out[size_t(y * ow + x)] = color;
    }
  return out;
}

// The checker takes id 0. Its empty name keeps it out of byName_, so find() answers -1 for an
// unknown name rather than 0. Packing at once gives a library that has loaded nothing a valid
// page.
SpriteLibrary::SpriteLibrary() : serial_(nextSerial++) {
  // The checker for sprites we do not have: magenta and black squares of 4 pixels.
  std::vector<Rgba8> px(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      px[size_t(y * 16 + x)] = ((x / 4 + y / 4) % 2) ? Rgba8{0, 0, 0, 255} : Rgba8{255, 0, 255, 255};
  addSprite("", 16, 16, 8, 8, std::move(px));
  pack();
}

// "sprites/a/b.json" gives "a/b"; either end is cut only if it is there.
std::string SpriteLibrary::prefixOf(std::string_view path) {
  std::string_view p = path;
  if (p.rfind("sprites/", 0) == 0) p.remove_prefix(8);
  if (p.size() >= 5 && p.substr(p.size() - 5) == ".json") p.remove_suffix(5);
  return std::string(p);
}

int SpriteLibrary::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? -1 : it->second;
}

// Expects w * h pixels, row by row, and a name not yet in use: a repeated one would redirect
// byName_ to the new id. The sprite has no place on a page until pack() runs.
int SpriteLibrary::addSprite(std::string name, int w, int h, float pivotX, float pivotY, std::vector<Rgba8> pixels) {
  int id = int(sprites_.size());
  SpriteInfo s;
  s.name = std::move(name);
  s.w = w;
  s.h = h;
  s.pivotX = pivotX;
  s.pivotY = pivotY;
  // Before the move below, which takes the name out of s.
  if (!s.name.empty()) byName_[s.name] = id;
  sprites_.push_back(std::move(s));
  unpacked_.push_back(std::move(pixels));
  return id;
}

// Packs once after all files, errors or not, so the sprites that passed are usable. Sprites from
// before are placed anew too, so their page positions may change.
void SpriteLibrary::load(const Content& content, ContentErrors& errors) {
  for (const auto& [path, doc] : content.dataFiles())
    if (path.rfind("sprites/", 0) == 0) addFile(path, doc, errors);
  pack();
}

// Reports as much as it can in one pass: a faulty sprite is skipped and the others are still
// added, while a file of the wrong overall shape is given up.
void SpriteLibrary::addFile(std::string_view path, const Json& doc, ContentErrors& errors) {
  const std::string file(path);
  const std::string prefix = prefixOf(path);
  if (!doc.isObject()) {
    errors.add(file, doc.line(), "", "expected an object with \"palette\" and \"sprites\"");
    return;
  }
  // Reported only; the rest of the file is still read.
  for (const auto& [key, value] : doc.members())
    if (key != "palette" && key != "sprites" && key != "outline")
      errors.add(file, value.keyLine(), key,
                 "unknown key (a sprite file has \"palette\", \"sprites\" and an optional \"outline\")");

  // An outline colour for every sprite of the file; a sprite may name its own or say false.
  auto readOutline = [&](const Json& value, const std::string& field, std::optional<Rgba8>& out) {
    Rgba8 rgba;
    // Clearing lets a sprite opt out of the file's outline. A value of true falls through to the
    // error.
    if (value.isBool() && !value.asBool()) {
      out.reset();
      return true;
    }
    if (value.isString() && parseHexColor(value.asString(), rgba) && rgba.a > 0) {
      out = rgba;
      return true;
    }
    errors.add(file, value.line(), field,
               "expected an opaque colour \"#rrggbb\" for the outline, or false for none");
    return false;
  };
  // A faulty outline for the file is reported once, and its sprites then go without one unless
  // they name their own.
  std::optional<Rgba8> fileOutline;
  if (const Json* o = doc.find("outline")) readOutline(*o, "outline", fileOutline);

  // Palette: one character a colour; '.' is transparent and cannot be redefined.
  Rgba8 colors[256];
  // Indexed by byte value, with room for all 256, so any byte of a row can be looked up without a
  // range check.
  bool known[256] = {};
  known[size_t('.')] = true;
  colors[size_t('.')] = Rgba8{0, 0, 0, 0};
  if (const Json* pal = doc.find("palette")) {
    if (!pal->isObject()) {
      errors.add(file, pal->line(), "palette", "expected an object of colours by character");
    } else {
      for (const auto& [key, value] : pal->members()) {
        std::string field = "palette." + key;
        if (key.size() != 1 || static_cast<unsigned char>(key[0]) >= 0x80 || key[0] == ' ') {
          errors.add(file, value.line(), field, "a palette key is one printable ASCII character");
          continue;
        }
        if (key == ".") {
          errors.add(file, value.line(), field, "'.' is always transparent and cannot be given a colour");
          continue;
        }
        auto c = static_cast<unsigned char>(key[0]);
        Rgba8 rgba;
        if (!value.isString() || !parseHexColor(value.asString(), rgba)) {
          errors.add(file, value.line(), field,
                     "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " +
                         (value.isString() ? quoted(value.asString()) : std::string(Json::kindName(value.kind()))));
          rgba = Rgba8{255, 0, 255, 255};  // still known, so its pixels are not reported twice
        }
        // Reported, and the later colour wins.
        if (known[c]) errors.add(file, value.line(), field, "the character is given a colour twice");
        known[c] = true;
        colors[c] = rgba;
      }
    }
  }

  const Json* sprites = doc.find("sprites");
  if (!sprites) {
    errors.add(file, doc.line(), "sprites", "missing: expected an object of sprites by name");
    return;
  }
  if (!sprites->isObject()) {
    errors.add(file, sprites->line(), "sprites", "expected an object of sprites by name");
    return;
  }
  // Sprite name to the line that first used it.
  std::map<std::string, int, std::less<>> seen;
  for (const auto& [key, s] : sprites->members()) {
    const std::string field = "sprites." + key;
    if (key.empty() || key.find_first_of(" \t\n") != std::string::npos) {
      errors.add(file, s.line(), field, "a sprite name is not empty and has no spaces");
      continue;
    }
    if (auto it = seen.find(key); it != seen.end()) {
      errors.add(file, s.line(), field, "defined twice (first on line " + std::to_string(it->second) + ")");
      continue;
    }
    // Noted before the sprite is checked, so a second one of the same name is reported as a
    // duplicate even if the first turns out faulty.
    seen[key] = s.line();
    if (!s.isObject()) {
      errors.add(file, s.line(), field, "expected an object with \"rows\" and an optional \"pivot\"");
      continue;
    }
    // Set rather than skipping at once, so that every unknown key of the sprite is reported first.
    bool bad = false;
    for (const auto& [k, v] : s.members())
      if (k != "rows" && k != "pivot" && k != "outline") {
        errors.add(file, v.keyLine(), field + "." + k,
                   "unknown key (a sprite has \"rows\", an optional \"pivot\" and \"outline\")");
        bad = true;
      }
    // Starts from the file's outline; the sprite's own replaces or clears it, and a faulty one
    // drops the sprite.
    std::optional<Rgba8> outline = fileOutline;
    if (const Json* o = s.find("outline"); o && !readOutline(*o, field + ".outline", outline)) continue;
    const Json* rows = s.find("rows");
    if (!rows || !rows->isArray() || rows->items().empty()) {
      errors.add(file, rows ? rows->line() : s.line(), field + ".rows", "expected a non-empty array of strings");
      continue;
    }
    int h = int(rows->items().size());
    // -1 until row 0 sets the width; later rows must match it. One byte is one pixel.
    int w = -1;
    for (size_t r = 0; r < rows->items().size() && !bad; ++r) {
      const Json& row = rows->items()[r];
      std::string rf = field + ".rows[" + std::to_string(r) + "]";
      if (!row.isString() || row.asString().empty()) {
        errors.add(file, row.line(), rf, "expected a non-empty string of palette characters");
        bad = true;
      } else if (w < 0) {
        w = int(row.asString().size());
      } else if (int(row.asString().size()) != w) {
        errors.add(file, row.line(), rf,
                   "row " + std::to_string(r) + " has " + std::to_string(row.asString().size()) +
                       " pixels, row 0 has " + std::to_string(w) + " (all rows are equally long)");
        bad = true;
      }
    }
    if (bad) continue;
    // Checked before the outline is added, so a stored sprite can be kMaxSpriteSize + 2 a side.
    if (w > kMaxSpriteSize || h > kMaxSpriteSize) {
      errors.add(file, rows->line(), field + ".rows",
                 "a sprite is at most " + std::to_string(kMaxSpriteSize) + " pixels a side");
      continue;
    }
    std::vector<Rgba8> px(size_t(w) * size_t(h));
    for (int r = 0; r < h && !bad; ++r) {
      const std::string& text = rows->items()[size_t(r)].asString();
      for (int c = 0; c < w; ++c) {
        auto ch = static_cast<unsigned char>(text[size_t(c)]);
        if (!known[ch]) {
          errors.add(file, rows->items()[size_t(r)].line(), field + ".rows[" + std::to_string(r) + "]",
                     "column " + std::to_string(c) + ": " + charName(ch) + " is not in the palette");
          // Ends both loops: one unknown character is reported per sprite.
          bad = true;
          break;
        }
        px[size_t(r * w + c)] = colors[ch];
      }
    }
    if (bad) continue;
    // The centre unless the file says otherwise; a sprite 5 wide gets 2.5.
    float pivotX = float(w) / 2, pivotY = float(h) / 2;
    if (const Json* pivot = s.find("pivot")) {
      // The size is tested before the items are touched. Written as !(... <= limit), the range
      // test also refuses NaN, which compares false with everything.
      if (!pivot->isArray() || pivot->items().size() != 2 || !pivot->items()[0].isNumber() ||
          !pivot->items()[1].isNumber() || !(std::fabs(pivot->items()[0].asNumber()) <= kMaxCoordinate) ||
          !(std::fabs(pivot->items()[1].asNumber()) <= kMaxCoordinate)) {
        errors.add(file, pivot->line(), field + ".pivot",
                   "expected [x, y] in pixels from the sprite's top-left, each within +-10000");
        continue;
      }
      pivotX = float(pivot->items()[0].asNumber());
      pivotY = float(pivot->items()[1].asNumber());
    }
    if (outline) {
      px = outlined(px, w, h, *outline);
      w += 2;
      h += 2;
      // Keeps the pivot on the same point of the picture: 8x8 with pivot (4, 4) becomes 10x10 with
      // pivot (5, 5).
      pivotX += 1;
      pivotY += 1;
    }
    std::string name = prefix + "/" + key;
    // Different files can meet in one name: key "b/c" in sprites/a.json and key "c" in
    // sprites/a/b.json both give "a/b/c". The first one added stays.
    if (find(name) >= 0)
      errors.add(file, s.line(), field, "the sprite " + quoted(name) + " is already defined by another file");
    else
      addSprite(std::move(name), w, h, pivotX, pivotY, std::move(px));
  }
}

// Places every sprite from scratch, and expects each, with its pixel of air, to fit within
// kPageSize.
void SpriteLibrary::pack() {
  // Shelf packing, tallest first, one pixel of air around every sprite.
  std::vector<int> order(sprites_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  // With heights falling, the first sprite on a shelf sets its height and the later ones fit under
  // it. Equal sizes keep id order, so the same sprites pack the same way.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const SpriteInfo &sa = sprites_[size_t(a)], &sb = sprites_[size_t(b)];
    return sa.h != sb.h ? sa.h > sb.h : sa.w > sb.w;
  });
  struct Shelf {
    int page = 0, x = 0, y = 0, h = 0;
  } shelf;
  int pageCount = 1;
  for (int id : order) {
    SpriteInfo& s = sprites_[size_t(id)];
    // The air is on the right and below; the neighbour's own covers the other sides.
    int w = s.w + 1, h = s.h + 1;
    if (shelf.x + w > kPageSize) {  // next shelf
      shelf.y += shelf.h;
      shelf.x = 0;
      shelf.h = 0;
    }
    // Only a newly begun shelf can be too low on the page, as later sprites on it are no taller.
    if (shelf.y + h > kPageSize) {  // next page
      shelf = Shelf{shelf.page + 1, 0, 0, 0};
      ++pageCount;
    }
    s.page = shelf.page;
    s.x = shelf.x;
    s.y = shelf.y;
    shelf.x += w;
    shelf.h = std::max(shelf.h, h);
  }
  // Each page as small as its sprites allow (powers of two).
  pages_.assign(size_t(pageCount), AtlasPage{16, 16, {}});
  // The checker alone needs 16 + 1 pixels, so its page doubles from 16 to 32 each way.
  for (const SpriteInfo& s : sprites_) {
    AtlasPage& page = pages_[size_t(s.page)];
    while (page.width < s.x + s.w + 1) page.width *= 2;
    while (page.height < s.y + s.h + 1) page.height *= 2;
  }
  // Only now are the sizes final; whatever no sprite covers stays transparent.
  for (AtlasPage& page : pages_) page.pixels.assign(size_t(page.width) * size_t(page.height), Rgba8{0, 0, 0, 0});
  for (size_t id = 0; id < sprites_.size(); ++id) {
    const SpriteInfo& s = sprites_[id];
    AtlasPage& page = pages_[size_t(s.page)];
    const std::vector<Rgba8>& src = unpacked_[id];
    for (int y = 0; y < s.h; ++y)
      std::copy(src.begin() + ptrdiff_t(y * s.w), src.begin() + ptrdiff_t((y + 1) * s.w),
                page.pixels.begin() + ptrdiff_t((s.y + y) * page.width + s.x));
  }
}

// Swapping with empty vectors gives the memory back, which clear() need not do. Sprite infos and
// page sizes remain, but pack() and SoftwareCanvas can no longer work from this library.
void SpriteLibrary::releasePixels() {
  for (AtlasPage& page : pages_) std::vector<Rgba8>().swap(page.pixels);
  std::vector<std::vector<Rgba8>>().swap(unpacked_);
}

Rgba8 SpriteLibrary::pixel(int id, int x, int y) const {
  const SpriteInfo& s = sprites_[size_t(id)];
  // The last test covers released pixels: everything then reads as transparent. The id itself must
  // be a valid one, as sprites_ is indexed first.
  if (x < 0 || y < 0 || x >= s.w || y >= s.h || size_t(id) >= unpacked_.size()) return Rgba8{0, 0, 0, 0};
  return unpacked_[size_t(id)][size_t(y * s.w + x)];
}

}  // namespace host
