/*
 * Turns a World into the draw list of one frame. build searches the World for drawable components
 * only when its structure has changed, and sorts again only when a sort order has. It then picks
 * the camera and tile look, which fix camX_, camY_ and set_ for the drawing methods, and appends
 * tiles, sprites, texts, UI and stick circles. World units have y up and view pixels y down, so
 * each vertical position is subtracted from the camera's.
 */
#include "host/render/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/display.h"
#include "host/render/camera.h"
#include "host/render/on_screen_stick.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_mesh.h"
#include "host/render/tile_look.h"
#include "host/scene_object.h"
#include "host/ui/ui_drawer.h"
#include "host/world.h"

namespace host {

namespace {
constexpr int kPpu = Camera::kPixelsPerUnit;
constexpr int kHalfW = Camera::kViewWidthPx / 2, kHalfH = Camera::kViewHeightPx / 2;

// Camera and objects are each rounded before they are subtracted, so two things at rest keep the
// same pixel distance while the camera moves.
int toPixels(float worldUnits) { return int(std::lround(double(worldUnits) * kPpu)); }

// Could any of the text show in the view? No glyph is wider than a line is high, so the
// text's code points times its line height bound its width.
bool mayShow(const TextItem& t) {
  // UTF-8 continuation bytes (10xxxxxx) are not counted, so a three-byte character is one glyph.
  // The full width is allowed on both sides, which covers each anchor. "ab\ncd" at line height 10
  // counts 5 glyphs and 2 lines, reaching 50 across and 20 up and down.
  size_t glyphs = 0, lines = 1;
  for (char ch : t.text) {
    if ((uint8_t(ch) & 0xC0) != 0x80) ++glyphs;
    if (ch == '\n') ++lines;
  }
  const float reachX = float(glyphs) * t.lineHeight, reachY = float(lines) * t.lineHeight;
  return t.x + reachX >= 0 && t.x - reachX <= float(Camera::kViewWidthPx) && t.y + reachY >= 0 &&
         t.y - reachY <= float(Camera::kViewHeightPx);
}
}  // namespace

// Gives set_ a value before anything reads it. The default look's ids are taken here and kept, so
// the library should be loaded by now.
SceneDrawer::SceneDrawer(const SpriteLibrary& library) : library_(library) {
  useLook(TileLook::kDefault);
}

// A look's ids are looked up on its first use and kept for later frames. The ids fill TileSet by
// position, so their order must match its fields. Required frames fall back to findOrMissing,
// while backdrop variants that do not exist are left out.
const SceneDrawer::TileSet& SceneDrawer::tileSet(std::string_view look) {
  for (const TileSet& t : sets_)
    if (t.look == look) return t;
  auto frame = [&](std::string_view name) { return library_.findOrMissing(TileLook::spriteName(look, name)); };
  TileSet t{std::string(look), frame("solid"),  frame("solid_top"), frame("platform"), frame("oneway"),
            frame("ladder"),   frame("spikes"), frame("back"),      {}};
  for (std::string_view v : TileLook::backVariants())
    if (int id = library_.find(TileLook::spriteName(look, v)); id >= 0) t.variants.push_back(id);
  sets_.push_back(std::move(t));
  return sets_.back();
}

void SceneDrawer::useLook(std::string_view look) {
  if (!set_ || set_->look != look) set_ = &tileSet(look);
}

// A Solid tile shows its top edge unless another Solid lies above it; -1 means nothing to draw.
// drawTiles makes the same choice with its own table, so a new tile kind has to be added in both.
int SceneDrawer::tileSprite(const TileMap& map, int column, int row) const {
  switch (map.tileAt(column, row)) {
    case TileKind::Solid: return map.tileAt(column, row - 1) == TileKind::Solid ? set_->solid : set_->solidTop;
    case TileKind::Platform: return set_->platform;
    case TileKind::OneWay: return set_->oneWay;
    case TileKind::Ladder: return set_->ladder;
    case TileKind::Spikes: return set_->spikes;
    case TileKind::Empty: break;
  }
  return -1;
}

int SceneDrawer::backSpriteAt(int worldColumn, int worldRow) const {
  if (set_->variants.empty()) return set_->back;
  // A fixed scatter over the world grid, about one tile in 40 for each variant.
  uint32_t h = uint32_t(worldColumn) * 73856093u ^ uint32_t(worldRow) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // pick runs from 0 to 39. With three variants, 0, 1 and 2 choose one each and the other 37
  // values give the plain back tile.
  const uint32_t pick = h % 40u;
  return pick < set_->variants.size() ? set_->variants[pick] : set_->back;
}

// The first cast that fits decides, so a derived class counts as its base. find relies on the
// answer for its static_casts: a Kind may be returned only for an object that really is of that
// class.
SceneDrawer::Kind SceneDrawer::Kinds::classify(const Component& c) {
  if (dynamic_cast<const SpriteRenderer*>(&c)) return Kind::Sprite;
  if (dynamic_cast<const TextMesh*>(&c)) return Kind::Text;
  if (dynamic_cast<const TileMap*>(&c)) return Kind::Map;
  if (dynamic_cast<const TileLook*>(&c)) return Kind::Look;
  if (dynamic_cast<const Camera*>(&c)) return Kind::Camera;
  if (dynamic_cast<const OnScreenStick*>(&c)) return Kind::Stick;
  return Kind::Other;
}

void SceneDrawer::find(const World& world) {
  Found f;
  f.world = &world;
  f.version = world.structureVersion();
  // Reuse the lists' storage: the structure changes now and then in a level, and each time
  // only a little.
  f.sprites.swap(found_.sprites);
  f.texts.swap(found_.texts);
  f.textOnScreen.swap(found_.textOnScreen);
  f.maps.swap(found_.maps);
  f.looks.swap(found_.looks);
  f.cameras.swap(found_.cameras);
  f.sticks.swap(found_.sticks);
  // The swapped-in lists still hold pointers from the last search, which may no longer be valid.
  // Clearing drops them but keeps the storage.
  f.sprites.clear();
  f.texts.clear();
  f.textOnScreen.clear();
  f.maps.clear();
  f.looks.clear();
  f.cameras.clear();
  f.sticks.clear();
  for (const SceneObject* o : world.allObjects()) {
    for (const auto& c : o->components()) {
      const Component* p = c.get();
      switch (kinds_.of(*p)) {
        case Kind::Sprite: f.sprites.push_back(static_cast<const SpriteRenderer*>(p)); break;
        case Kind::Text: {
          auto* t = dynamic_cast<const TextMesh*>(p);
          f.texts.push_back(t);
          // Runs parallel to texts: the same index means the same text, which sortTexts depends
          // on.
          f.textOnScreen.push_back(t->screenSpace());
          break;
        }
        case Kind::Map: f.maps.push_back(static_cast<const TileMap*>(p)); break;
        case Kind::Look: f.looks.push_back(static_cast<const TileLook*>(p)); break;
        case Kind::Camera: f.cameras.push_back(static_cast<const Camera*>(p)); break;
        case Kind::Stick: f.sticks.push_back(static_cast<const OnScreenStick*>(p)); break;
        case Kind::Other: break;
      }
    }
  }
  found_ = std::move(f);
  // The orders are indices into the old lists and the keys have the old lengths, so neither may be
  // used with the new ones.
  spriteOrder_.fresh = false;
  textOrder_.fresh = false;
}

namespace {
// Does the order still hold for these sort orders?
template <class T>
bool keysHold(const std::vector<const T*>& items, const std::vector<int>& keys) {
  // Reads keys by the items' index, so both must have the same length; callers test fresh first to
  // ensure it.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->sortOrder != keys[i]) return false;
  return true;
}

template <class T>
void takeKeys(const std::vector<const T*>& items, std::vector<uint32_t>& order, std::vector<int>& keys) {
  keys.resize(items.size());
  order.resize(items.size());
  // Sort orders 5, -1, 5 give the order 0, 1, 2 here, and 1, 0, 2 after the stable sort.
  for (size_t i = 0; i < items.size(); ++i) {
    keys[i] = items[i]->sortOrder;
    order[i] = uint32_t(i);
  }
}

template <class T>
bool drawable(const T& c) {
  // Asked anew at each build, because the found lists also hold components that are switched off.
  return c.enabled() && c.object().activeInHierarchy();
}
}  // namespace

void SceneDrawer::sortSprites() {
  Sorted& s = spriteOrder_;
  // A sortOrder can change without a new search, so the keys are compared at each build; the sort
  // itself is skipped while they hold.
  if (s.fresh && keysHold(found_.sprites, s.keys)) return;
  takeKeys(found_.sprites, s.order, s.keys);
  // Creation order breaks ties: the order starts in it and the sort keeps it.
  std::stable_sort(s.order.begin(), s.order.end(), [&](uint32_t a, uint32_t b) { return s.keys[a] < s.keys[b]; });
  s.fresh = true;
}

void SceneDrawer::sortTexts() {
  Sorted& s = textOrder_;
  if (s.fresh && keysHold(found_.texts, s.keys)) return;
  takeKeys(found_.texts, s.order, s.keys);
  const std::vector<bool>& onScreen = found_.textOnScreen;
  std::stable_sort(s.order.begin(), s.order.end(), [&](uint32_t a, uint32_t b) {
    // The space decides before the sort order: a world text of order 10 still comes before a
    // screen text of order 0.
    if (onScreen[a] != onScreen[b]) return !onScreen[a];
    return s.keys[a] < s.keys[b];
  });
  s.fresh = true;
}

void SceneDrawer::build(const World& world, DrawList& out) {
  if (found_.world != &world || found_.version != world.structureVersion()) find(world);
  out.clear();
  // clear leaves the background alone, so without this a frame with no camera would keep the
  // colour of the last one.
  out.background = DrawList().background;

  // The first drawable camera in the order found wins, and the same goes for the look below.
  const Camera* camera = nullptr;
  for (const Camera* c : found_.cameras)
    if (drawable(*c)) {
      camera = c;
      break;
    }
  const TileLook* look = nullptr;
  for (const TileLook* l : found_.looks)
    if (drawable(*l)) {
      look = l;
      break;
    }
  useLook(look ? std::string_view(look->look) : TileLook::kDefault);
  Vec2 centre = camera ? camera->object().position().xy() : viewCentre(world);
  camX_ = toPixels(centre.x);
  camY_ = toPixels(centre.y);
  out.scrollX = camX_ - kHalfW;
  // The sign turns because scrollY counts downwards: with a half height of 108, camY_ at 50 gives
  // -158.
  out.scrollY = -camY_ - kHalfH;
  if (camera) out.background = Color::fromList(camera->backgroundColor).toRgba8();

  maps_.clear();
  for (const TileMap* m : found_.maps)
    if (drawable(*m)) maps_.push_back(m);

  sortSprites();
  auto shows = [](const SpriteRenderer& r) { return r.visible && !r.sprite.empty() && drawable(r); };
  const std::vector<uint32_t>& order = spriteOrder_.order;
  const std::vector<int>& keys = spriteOrder_.keys;
  // Splits the sprites around the tiles. Sorted orders -2, -1, 0, 3 give front = 2: the first two
  // are drawn between the backdrop and the tiles, the others over both.
  size_t front = 0;  // the first of sort order 0 or more
  while (front < order.size() && keys[order[front]] < 0) ++front;
  for (const TileMap* m : maps_) drawTiles(*m, true, out);
  for (size_t i = 0; i < front; ++i)
    if (const SpriteRenderer& r = *found_.sprites[order[i]]; shows(r)) drawSprite(r, out);
  for (const TileMap* m : maps_) drawTiles(*m, false, out);
  for (size_t i = front; i < order.size(); ++i)
    if (const SpriteRenderer& r = *found_.sprites[order[i]]; shows(r)) drawSprite(r, out);

  sortTexts();
  for (uint32_t i : textOrder_.order)
    if (const TextMesh& t = *found_.texts[i]; t.visible && !t.text.empty() && drawable(t)) drawText(t, out);

  ui_.append(world, library_, Display::currentScreenWidth(), Display::currentScreenHeight(), out);

  // A stick placed by a UiRect adds nothing here, as appendCircles returns at once for it.
  if (OnScreenStick::touchControlsShown())
    for (const OnScreenStick* s : found_.sticks)
      if (drawable(*s)) s->appendCircles(out.gui);
}

namespace {
// The tile kinds by symbol, for the drawer's walk over every tile in view.
struct KindTable {
  // One entry for each byte value. The symbols are cast to uint8_t because a plain char may be
  // negative and would index before the table.
  TileKind kinds[256];
  KindTable() {
    for (TileKind& k : kinds) k = TileKind::Empty;
    for (const TileLegendEntry& e : tileLegend()) kinds[uint8_t(e.symbol)] = e.kind;
  }
  TileKind at(const std::string& row, int column) const {
    // A negative column becomes a huge size_t, so one test covers both ends, and a row shorter
    // than the map reads as Empty.
    return size_t(column) < row.size() ? kinds[uint8_t(row[size_t(column)])] : TileKind::Empty;
  }
};
const KindTable& kindTable() {
  static const KindTable table;
  return table;
}
}  // namespace

void SceneDrawer::drawTiles(const TileMap& map, bool backdrop, DrawList& out) {
  const Vec3 origin = map.object().position();  // the map's top-left corner
  const float left = float(camX_ - kHalfW) / kPpu, right = float(camX_ + kHalfW) / kPpu;
  const float bottom = float(camY_ - kHalfH) / kPpu, top = float(camY_ + kHalfH) / kPpu;
  // Only tiles that overlap the view are walked. With the map at x = 1 and the view from 3.4 to 9,
  // the columns run from floor(2.4) = 2 to ceil(8) - 1 = 7; column 8 would start exactly at the
  // right edge and is left out.
  int c0 = std::max(0, int(std::floor(left - origin.x)));
  int c1 = std::min(map.width() - 1, int(std::ceil(right - origin.x)) - 1);
  int r0 = std::max(0, int(std::floor(origin.y - top)));
  int r1 = std::min(map.height() - 1, int(std::ceil(origin.y - bottom)) - 1);
  // Also guards the resizes below, where a negative count would turn into a huge size.
  if (c0 > c1 || r0 > r1) return;
  // The map's place in the world grid, so the backdrop scatter does not start afresh with each
  // map. The row is negated because rows count downwards.
  const int mapColumn = int(std::lround(origin.x)), mapRow = int(std::lround(-origin.y));
  // The tiles' centres, a column's and a row's worked out once.
  columnX_.resize(size_t(c1 - c0 + 1));
  for (int c = c0; c <= c1; ++c) columnX_[size_t(c - c0)] = toPixels(origin.x + float(c) + 0.5f) - camX_ + kHalfW;
  rowY_.resize(size_t(r1 - r0 + 1));
  for (int r = r0; r <= r1; ++r) rowY_[size_t(r - r0)] = camY_ - toPixels(origin.y - float(r) - 0.5f) + kHalfH;
  const KindTable& kinds = kindTable();
  static const std::string kNoRow;
  for (int r = r0; r <= r1; ++r) {
    const std::string& row = map.rows[size_t(r)];
    const std::string& above = r > 0 ? map.rows[size_t(r - 1)] : kNoRow;
    const int cy = rowY_[size_t(r - r0)];
    for (int c = c0; c <= c1; ++c) {
      const TileKind kind = kinds.at(row, c);
      int id = -1;
      if (backdrop) {
        // Every kind but Solid gets a back tile, so ladders and spikes have one behind them.
        if (kind != TileKind::Solid) id = backSpriteAt(mapColumn + c, mapRow + r);
      } else {
        switch (kind) {
          // Row 0 has an empty row above it, so its Solid tiles take the top sprite.
          case TileKind::Solid: id = kinds.at(above, c) == TileKind::Solid ? set_->solid : set_->solidTop; break;
          case TileKind::Platform: id = set_->platform; break;
          case TileKind::OneWay: id = set_->oneWay; break;
          case TileKind::Ladder: id = set_->ladder; break;
          case TileKind::Spikes: id = set_->spikes; break;
          case TileKind::Empty: break;
        }
      }
      if (id < 0) continue;
      const SpriteInfo& s = library_.info(id);
      // The sprite's pivot sits on the tile's centre.
      DrawItem item;
      item.sprite = id;
      item.x = columnX_[size_t(c - c0)] - int(std::lround(s.pivotX));
      item.y = cy - int(std::lround(s.pivotY));
      item.w = s.w;
      item.h = s.h;
      out.world.push_back(item);
    }
  }
}

void SceneDrawer::drawSprite(const SpriteRenderer& r, DrawList& out) const {
  const SceneObject& o = r.object();
  const int id = r.spriteId(library_);
  const SpriteInfo& s = library_.info(id);
  const SpritePose pose = spritePose(o, r.flipX);
  if (pose.scaleX <= 0 || pose.scaleY <= 0) return;
  const Vec3 p = o.position();
  DrawItem item;
  item.sprite = id;
  item.w = int(std::lround(float(s.w) * pose.scaleX));
  item.h = int(std::lround(float(s.h) * pose.scaleY));
  if (item.w <= 0 || item.h <= 0) return;
  item.mirrored = pose.mirrored;
  // Mirroring moves the pivot to the other side: width 16 and pivot 4 give 12, or 24 at scale 2.
  // The scaled pivot is then subtracted from the position, which keeps that point in place.
  item.pivotX = (pose.mirrored ? float(s.w) - s.pivotX : s.pivotX) * pose.scaleX;
  item.pivotY = s.pivotY * pose.scaleY;
  item.angle = -pose.angle;
  item.x = toPixels(p.x) - camX_ + kHalfW - int(std::lround(item.pivotX));
  item.y = camY_ - toPixels(p.y) + kHalfH - int(std::lround(item.pivotY));
  item.tint = r.colorValue().toRgba8();
  if (item.tint.a == 0) return;
  // Off-screen? Allow for rotation by testing a square around the pivot.
  int reach = item.angle != 0 ? std::max(item.w, item.h) : 0;
  if (item.x + item.w + reach < 0 || item.y + item.h + reach < 0 || item.x - reach > Camera::kViewWidthPx ||
      item.y - reach > Camera::kViewHeightPx)
    return;
  out.world.push_back(item);
}

void SceneDrawer::drawText(const TextMesh& t, DrawList& out) const {
  const SceneObject& o = t.object();
  // Only the vertical scale sets the text's size; a horizontal stretch does not widen it.
  const float scale = spritePose(o, false).scaleY;
  TextItem item;
  item.color = t.colorValue().toRgba8();
  if (item.color.a == 0 || scale <= 0) return;
  item.text = t.text;
  item.screenSpace = t.screenSpace();
  item.anchor = t.anchorValue();
  const Vec3 p = o.position();
  // The position is taken as window pixels, so the camera has no part in it. These texts skip
  // mayShow, which measures against the view's size.
  if (item.screenSpace) {
    item.x = p.x;
    item.y = p.y;
    item.lineHeight = t.fontSize * scale;
  } else {
    // Snapped to view pixels like the sprites, so a text keeps its place against them.
    item.x = float(toPixels(p.x) - camX_ + kHalfW);
    item.y = float(camY_ - toPixels(p.y) + kHalfH);
    // fontSize is in world units here, so it is multiplied by the pixels of a unit: mayShow needs
    // position and height in view pixels.
    item.lineHeight = t.fontSize * scale * float(kPpu);
    if (!mayShow(item)) return;
  }
  out.text.push_back(std::move(item));
}

}  // namespace host
