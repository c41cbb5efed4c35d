/*
 * Switches the layout's children on and off together and dims the parts that the player's body
 * stands behind. Visibility is settled in the start and frame hooks; the after-frame hook then
 * projects the player's capsule onto the window and tests it against the placed box of each part.
 * The part list is built once, on the first shown pass, with the alpha every image had then, and
 * all fading is worked out from those stored values.
 */
#include "player/touch_layout.h"

#include <algorithm>
#include <cmath>

#include "host/collider.h"
#include "host/content.h"
#include "host/display.h"
#include "host/input.h"
#include "host/render/camera.h"
#include "host/scene_object.h"
#include "host/ui/ui_image.h"
#include "host/world.h"
#include "run/game_controller.h"

void TouchLayout::visitFields(host::FieldVisitor& v) {
  v.field("behindAlpha", behindAlpha).range(0, 1).doc("how much of a part shows while the player stands behind it");
  v.field("fadeTime", fadeTime).range(0, 5).unit("seconds");
}

void TouchLayout::refresh() {
  const bool show = shouldShow(object().world().input().touchInUse(), GameController::isInputEnabled);
  // known_ lets the first call through whatever shown_ starts as. After that the children are
  // touched only when the answer changes, so an active state set on one of them elsewhere lasts
  // until the next switch.
  if (known_ && show == shown_) return;
  known_ = true;
  shown_ = show;
  // Copied: a child's hooks may change the list.
  const std::vector<host::ObjectHandle> children = object().children();
  for (const host::ObjectHandle& h : children)
    if (host::SceneObject* child = h.get()) child->setActive(show);
}

namespace {
// The object's images and those of everything under it.
void collectImages(host::SceneObject& o, std::vector<host::Handle<host::UiImage>>& out) {
  if (host::UiImage* img = o.getComponent<host::UiImage>()) out.push_back(img->handleAs<host::UiImage>());
  for (const host::ObjectHandle& h : o.children())
    if (host::SceneObject* c = h.get()) collectImages(*c, out);
}

// A part is an object with a rectangle and an image whose parent has no image: the stick,
// each button; their knob and icons go with them.
void collectParts(host::SceneObject& o, bool parentHasImage, std::vector<host::SceneObject*>& out) {
  const bool hasImage = o.getComponent<host::UiImage>() != nullptr;
  if (hasImage && !parentHasImage && o.getComponent<host::UiRect>()) {
    out.push_back(&o);
    return;
  }
  for (const host::ObjectHandle& h : o.children())
    if (host::SceneObject* c = h.get()) collectParts(*c, hasImage, out);
}

bool overlap(const host::UiBox& a, const host::UiBox& b) {
  // The comparisons are strict, so boxes that merely share an edge do not overlap.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

// Must run before the first fade writes a colour, or a dimmed alpha would be stored as the image's
// own. It runs once even if it finds nothing, so children added later do not become parts.
void TouchLayout::findParts() {
  partsFound_ = true;
  std::vector<host::SceneObject*> found;
  for (const host::ObjectHandle& h : object().children())
    if (host::SceneObject* c = h.get()) collectParts(*c, false, found);
  for (host::SceneObject* o : found) {
    Part p;
    p.object = o->handle();
    std::vector<host::Handle<host::UiImage>> images;
    collectImages(*o, images);
    for (const auto& img : images) p.images.push_back({img, img->colorValue().a});
    parts_.push_back(std::move(p));
  }
}

float TouchLayout::partAlpha(const host::SceneObject& part) const {
  // fade is 1 with the player clear of the part and 0 once fully dimmed. With behindAlpha 0.35, a
  // fade of 0 gives 0.35, 0.5 gives 0.675 and 1 gives 1.
  for (const Part& p : parts_)
    if (p.object.get() == &part) return 1 - (1 - behindAlpha) * (1 - p.fade);
  return 1;
}

void TouchLayout::fadeBehindPlayer() {
  if (!shown_) return;
  if (!partsFound_) findParts();
  host::World& world = object().world();

  // The player's body on the window, y up: the box around his capsule.
  bool havePlayer = false;
  host::UiBox body;
  const host::SceneObject* player = GameController::player.get();
  const host::Camera* camera = host::Camera::main(world);
  if (player && player->activeInHierarchy() && camera) {
    host::Vec2 size{1, 1.5f}, offset;
    if (const auto* capsule = player->getComponent<host::CapsuleCollider>()) {
      size = capsule->size;
      offset = capsule->offset;
    }
    const host::Vec3 at = player->position();
    // Two opposite corners as fractions of the picture, scaled below to the window: with pic.x 100
    // and pic.w 800, an lo.x of 0.25 lands at 300.
    const host::Vec3 lo = camera->worldToViewportPoint({at.x + offset.x - size.x / 2, at.y + offset.y - size.y / 2, 0});
    const host::Vec3 hi = camera->worldToViewportPoint({at.x + offset.x + size.x / 2, at.y + offset.y + size.y / 2, 0});
    const host::UiBox pic = host::pictureBox(host::Display::currentScreenWidth(), host::Display::currentScreenHeight());
    body = {pic.x + lo.x * pic.w, pic.y + lo.y * pic.h, (hi.x - lo.x) * pic.w, (hi.y - lo.y) * pic.h};
    havePlayer = true;
  }

  const float dt = float(world.time().unscaledDeltaTime);
  // The share of the whole fade done this frame: 0.03 s of a 0.15 s fade is 0.2, so five such
  // frames complete it. A fadeTime of 0 completes it at once and avoids the division.
  const float step = fadeTime > 0 ? dt / fadeTime : 1;
  const int w = host::Display::currentScreenWidth(), h = host::Display::currentScreenHeight();
  for (Part& p : parts_) {
    const host::SceneObject* o = p.object.get();
    if (!o || !o->activeInHierarchy()) continue;
    const auto place = host::placeUi(*o, w, h);
    const bool behind = havePlayer && place && overlap(place->box, body);
    p.fade = behind ? std::max(0.0f, p.fade - step) : std::min(1.0f, p.fade + step);
    const float k = 1 - (1 - behindAlpha) * (1 - p.fade);
    for (Image& img : p.images)
      if (host::UiImage* image = img.image.get()) {
        host::Color c = image->colorValue();
        // Scales the stored alpha, not the current one, which would shrink further every frame.
        c.a = img.alpha * k;
        image->setColor(c);
      }
  }
}
