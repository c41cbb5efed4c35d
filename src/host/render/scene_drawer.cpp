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

int toPixels(float worldUnits) { return int(std::lround(double(worldUnits) * kPpu)); }

// Could any of the text show in the view? No glyph is wider than a line is high, so the
// text's code points times its line height bound its width.
bool mayShow(const TextItem& t) {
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

SceneDrawer::SceneDrawer(const SpriteLibrary& library) : library_(library) {
  useLook(TileLook::kDefault);
}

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
  const uint32_t pick = h % 40u;
  return pick < set_->variants.size() ? set_->variants[pick] : set_->back;
}

void SceneDrawer::build(const World& world, DrawList& out) {
  out.clear();
  maps_.clear();
  sprites_.clear();
  texts_.clear();
  const Camera* camera = nullptr;
  const TileLook* look = nullptr;
  std::vector<const OnScreenStick*> sticks;
  size_t sequence = 0;
  for (const SceneObject* o : world.allObjects()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      if (!c->enabled()) continue;
      const Component* p = c.get();
      if (auto* r = dynamic_cast<const SpriteRenderer*>(p)) {
        if (r->visible && !r->sprite.empty()) sprites_.push_back({r->sortOrder, sequence++, r});
      } else if (auto* t = dynamic_cast<const TextMesh*>(p)) {
        if (t->visible && !t->text.empty()) texts_.push_back({t->screenSpace(), t->sortOrder, sequence++, t});
      } else if (auto* m = dynamic_cast<const TileMap*>(p)) {
        maps_.push_back(m);
      } else if (auto* l = dynamic_cast<const TileLook*>(p)) {
        if (!look) look = l;
      } else if (auto* cam = dynamic_cast<const Camera*>(p)) {
        if (!camera) camera = cam;
      } else if (auto* s = dynamic_cast<const OnScreenStick*>(p)) {
        sticks.push_back(s);
      }
    }
  }
  useLook(look ? std::string_view(look->look) : TileLook::kDefault);
  Vec2 centre = camera ? camera->object().position().xy() : viewCentre(world);
  camX_ = toPixels(centre.x);
  camY_ = toPixels(centre.y);
  if (camera) out.background = Color::fromList(camera->backgroundColor).toRgba8();

  std::stable_sort(sprites_.begin(), sprites_.end(), [](const SpriteEntry& a, const SpriteEntry& b) {
    return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.sequence < b.sequence;
  });
  auto firstFront = std::find_if(sprites_.begin(), sprites_.end(), [](const SpriteEntry& e) { return e.sortOrder >= 0; });
  for (const TileMap* m : maps_) drawTiles(*m, true, out);
  for (auto it = sprites_.begin(); it != firstFront; ++it) drawSprite(*it->renderer, out);
  for (const TileMap* m : maps_) drawTiles(*m, false, out);
  for (auto it = firstFront; it != sprites_.end(); ++it) drawSprite(*it->renderer, out);

  std::stable_sort(texts_.begin(), texts_.end(), [](const TextEntry& a, const TextEntry& b) {
    if (a.screenSpace != b.screenSpace) return !a.screenSpace;
    return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.sequence < b.sequence;
  });
  for (const TextEntry& e : texts_) drawText(*e.mesh, out);
  appendUi(world, library_, Display::currentScreenWidth(), Display::currentScreenHeight(), out);

  if (OnScreenStick::touchControlsShown())
    for (const OnScreenStick* s : sticks) s->appendCircles(out.gui);
}

void SceneDrawer::drawTiles(const TileMap& map, bool backdrop, DrawList& out) const {
  const Vec3 origin = map.object().position();  // the map's top-left corner
  const float left = float(camX_ - kHalfW) / kPpu, right = float(camX_ + kHalfW) / kPpu;
  const float bottom = float(camY_ - kHalfH) / kPpu, top = float(camY_ + kHalfH) / kPpu;
  int c0 = std::max(0, int(std::floor(left - origin.x)));
  int c1 = std::min(map.width() - 1, int(std::ceil(right - origin.x)) - 1);
  int r0 = std::max(0, int(std::floor(origin.y - top)));
  int r1 = std::min(map.height() - 1, int(std::ceil(origin.y - bottom)) - 1);
  const int mapColumn = int(std::lround(origin.x)), mapRow = int(std::lround(-origin.y));
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      TileKind kind = map.tileAt(c, r);
      int id = backdrop ? (kind == TileKind::Solid ? -1 : backSpriteAt(mapColumn + c, mapRow + r))
                        : tileSprite(map, c, r);
      if (id < 0) continue;
      const SpriteInfo& s = library_.info(id);
      // The sprite's pivot sits on the tile's centre.
      int cx = toPixels(origin.x + float(c) + 0.5f) - camX_ + kHalfW;
      int cy = camY_ - toPixels(origin.y - float(r) - 0.5f) + kHalfH;
      DrawItem item;
      item.sprite = id;
      item.x = cx - int(std::lround(s.pivotX));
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
  const float scale = spritePose(o, false).scaleY;
  TextItem item;
  item.color = t.colorValue().toRgba8();
  if (item.color.a == 0 || scale <= 0) return;
  item.text = t.text;
  item.screenSpace = t.screenSpace();
  item.anchor = t.anchorValue();
  const Vec3 p = o.position();
  if (item.screenSpace) {
    item.x = p.x;
    item.y = p.y;
    item.lineHeight = t.fontSize * scale;
  } else {
    // Snapped to view pixels like the sprites, so a text keeps its place against them.
    item.x = float(toPixels(p.x) - camX_ + kHalfW);
    item.y = float(camY_ - toPixels(p.y) + kHalfH);
    item.lineHeight = t.fontSize * scale * float(kPpu);
    if (!mayShow(item)) return;
  }
  out.text.push_back(std::move(item));
}

}  // namespace host
