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

struct Walk {
  const SpriteLibrary& library;
  float scale;
  DrawList& out;

  void image(const UiImage& img, UiBox box) const {
    UiQuad q;
    q.color = img.drawnColor().toRgba8();
    if (q.color.a == 0) return;
    if (!img.sprite.empty()) {
      q.sprite = library.findOrMissing(img.sprite);
      const SpriteInfo& s = library.info(q.sprite);
      if (img.preserveAspect && s.w > 0 && s.h > 0 && box.w > 0 && box.h > 0) {
        const float k = std::min(box.w / float(s.w), box.h / float(s.h));
        const float w = float(s.w) * k, h = float(s.h) * k;
        box = {box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
      }
    }
    const float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    q.x = box.x;
    q.y = box.y;
    q.w = box.w * fill;
    q.h = box.h;
    q.sourceWidth = fill;
    if (q.w <= 0 || q.h <= 0) return;
    out.ui.push_back(q);
  }

  // grow: the product of the object scales down to this text (a pulse grows its letters).
  void text(const UiText& t, const UiBox& box, float grow) const {
    TextItem item;
    item.color = t.colorValue().toRgba8();
    if (item.color.a == 0 || t.text.empty()) return;
    item.text = t.text;
    item.screenSpace = true;
    item.anchor = t.anchorValue();
    item.x = item.anchor == TextAnchor::Left ? box.x : item.anchor == TextAnchor::Right ? box.x + box.w : box.x + box.w * 0.5f;
    item.y = box.y + box.h * 0.5f;
    item.lineHeight = t.fontSize * scale * grow;
    if (item.lineHeight < 0.5f) return;
    out.uiText.push_back({std::move(item), out.ui.size()});
  }

  void object(const SceneObject& o, const UiBox& parent, float parentGrow, bool root) const {
    if (!o.activeInHierarchy()) return;
    if (!root)
      if (const Canvas* c = o.getComponent<Canvas>(); c && c->enabled()) return;  // drawn as its own canvas
    UiBox box = parent;
    const float grow = root ? 1.0f : parentGrow * std::fabs(o.localScale().y);
    if (!root)
      if (const UiRect* r = o.getComponent<UiRect>()) box = r->layout(parent, scale);
    for (const auto& c : o.components()) {
      if (!c->enabled()) continue;
      if (auto* img = dynamic_cast<const UiImage*>(c.get())) image(*img, box);
      else if (auto* t = dynamic_cast<const UiText*>(c.get())) text(*t, box, grow);
    }
    for (const ObjectHandle& h : o.children())
      if (const SceneObject* child = h.get()) object(*child, box, grow, false);
  }
};

}  // namespace

void appendUi(const World& world, const SpriteLibrary& library, int windowW, int windowH, DrawList& out) {
  std::vector<const Canvas*> canvases;
  for (const SceneObject* o : world.allObjects()) {
    if (!o->activeInHierarchy()) continue;
    if (const Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) canvases.push_back(c);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  const UiBox picture = pictureBox(windowW, windowH);  // every canvas lays out on the picture
  for (const Canvas* c : canvases) {
    const Walk walk{library, c->scaleFor(picture.w, picture.h), out};
    walk.object(c->object(), picture, 1.0f, true);
  }
}

}  // namespace host
