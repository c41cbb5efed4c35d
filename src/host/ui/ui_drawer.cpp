/*
 * Flattens each canvas's object tree into an array, then walks it every frame to turn live images
 * and texts into draw items. append() calls find() when the world or its structure version
 * differs, sorts the live canvases and calls walk() for each, which passes the box and letter
 * growth down from parent to child. Nodes and parts hold raw pointers, so the arrays must not be
 * used past a structure change.
 */
#include "host/ui/ui_drawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_rect.h"
#include "host/ui/ui_text.h"
#include "host/world.h"

namespace host {

namespace {

void drawImage(const UiImage& img, int sprite, UiBox box, const SpriteLibrary& library, DrawList& out) {
  UiQuad q;
  q.color = img.drawnColor().toRgba8();
  if (q.color.a == 0) return;
  if (!img.sprite.empty()) {
    q.sprite = sprite;
    const SpriteInfo& s = library.info(q.sprite);
    if (img.preserveAspect && s.w > 0 && s.h > 0 && box.w > 0 && box.h > 0) {
      // A 50 x 50 sprite in a 200 x 100 box gets k = min(4, 2) = 2: a 100 x 100 picture set 50 in
      // from the left.
      const float k = std::min(box.w / float(s.w), box.h / float(s.h));
      const float w = float(s.w) * k, h = float(s.h) * k;
      box = {box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
    }
  }
  const float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
  q.x = box.x;
  q.y = box.y;
  // Quad and source width shrink by the same share, so a fill of 0.25 cuts the picture instead of
  // squeezing it.
  q.w = box.w * fill;
  q.h = box.h;
  q.sourceWidth = fill;
  if (q.w <= 0 || q.h <= 0) return;
  out.ui.push_back(q);
}

// grow: the product of the object scales down to this text (a pulse grows its letters).
void drawText(const UiText& t, const UiBox& box, float grow, float scale, DrawList& out) {
  if (t.text.empty()) return;
  TextItem item;
  item.color = t.colorValue().toRgba8();
  if (item.color.a == 0) return;
  item.screenSpace = true;
  item.anchor = t.anchorValue();
  item.x = item.anchor == TextAnchor::Left ? box.x : item.anchor == TextAnchor::Right ? box.x + box.w : box.x + box.w * 0.5f;
  item.y = box.y + box.h * 0.5f;
  item.lineHeight = t.fontSize * scale * grow;
  if (item.lineHeight < 0.5f) return;
  item.text = t.text;
  // The quad count so far marks the text's place: with 3 quads already out it stores 3, and a
  // later quad covers it.
  out.uiText.push_back({std::move(item), out.ui.size()});
}

}  // namespace

uint32_t UiDrawer::add(const SceneObject& o) {
  const uint32_t index = uint32_t(nodes_.size());
  Node n;
  n.object = &o;
  n.canvas = o.getComponent<Canvas>();
  n.rect = o.getComponent<UiRect>();
  n.firstPart = uint32_t(parts_.size());
  for (const auto& c : o.components()) {
    const PartKind kind = kinds_.of(*c, [](const Component& k) {
      if (dynamic_cast<const UiImage*>(&k)) return PartKind::Image;
      if (dynamic_cast<const UiText*>(&k)) return PartKind::Text;
      return PartKind::None;
    });
    if (kind == PartKind::None) continue;
    Part p;
    p.component = c.get();
    p.image = kind == PartKind::Image;
    parts_.push_back(std::move(p));
  }
  n.parts = uint32_t(parts_.size()) - n.firstPart;
  nodes_.push_back(n);
  for (const ObjectHandle& h : o.children())
    if (const SceneObject* child = h.get()) add(*child);
  // The recursion may have moved the array, hence the index and not a reference.
  nodes_[index].end = uint32_t(nodes_.size());
  return index;
}

void UiDrawer::find(const World& world) {
  world_ = &world;
  version_ = world.structureVersion();
  nodes_.clear();
  parts_.clear();
  roots_.clear();
  for (const SceneObject* o : world.allObjects())
    if (const Canvas* c = o->getComponent<Canvas>()) roots_.push_back({c, add(*o)});
}

void UiDrawer::walk(uint32_t index, const UiBox& parent, float parentGrow, bool root, float scale,
                    const SpriteLibrary& library, DrawList& out) const {
  const Node& n = nodes_[index];
  const SceneObject& o = *n.object;
  if (!o.activeInHierarchy()) return;
  if (!root && n.canvas && n.canvas->enabled()) return;  // drawn as its own canvas
  UiBox box = parent;
  // fabs keeps a flipped object's letters at a positive height; the canvas's own scale does not
  // count.
  const float grow = root ? 1.0f : parentGrow * std::fabs(o.localScale().y);
  if (!root && n.rect) box = n.rect->layout(parent, scale);
  for (uint32_t i = n.firstPart; i < n.firstPart + n.parts; ++i) {
    const Part& p = parts_[i];
    if (!p.component->enabled()) continue;
    if (p.image) {
      const auto& img = static_cast<const UiImage&>(*p.component);
      // The id belongs to one library, so a new serial forces a lookup even when the name is the
      // same.
      if (!img.sprite.empty() && (p.library != library.serial() || p.spriteName != img.sprite)) {
        p.library = library.serial();
        p.spriteName = img.sprite;
        p.sprite = library.findOrMissing(img.sprite);
      }
      drawImage(img, p.sprite, box, library, out);
    } else {
      drawText(static_cast<const UiText&>(*p.component), box, grow, scale, out);
    }
  }
  // Jumping to end visits direct children only: if node 1 ends at 3, the loop goes from 1 to 3 and
  // leaves 2 to the inner call.
  for (uint32_t child = index + 1; child < n.end; child = nodes_[child].end)
    walk(child, box, grow, false, scale, library, out);
}

void UiDrawer::append(const World& world, const SpriteLibrary& library, int windowW, int windowH, DrawList& out) {
  if (world_ != &world || version_ != world.structureVersion()) find(world);
  live_.clear();
  for (const Root& r : roots_)
    if (r.canvas->enabled() && r.canvas->object().activeInHierarchy()) live_.push_back(r);
  std::stable_sort(live_.begin(), live_.end(),
                   [](const Root& a, const Root& b) { return a.canvas->sortOrder < b.canvas->sortOrder; });
  const UiBox picture = pictureBox(windowW, windowH);  // every canvas lays out on the picture
  for (const Root& r : live_) walk(r.node, picture, 1.0f, true, r.canvas->scaleFor(picture.w, picture.h), library, out);
}

void appendUi(const World& world, const SpriteLibrary& library, int windowW, int windowH, DrawList& out) {
  // A fresh drawer has no cache, so the trees are built anew on each call.
  UiDrawer().append(world, library, windowW, windowH, out);
}

}  // namespace host
