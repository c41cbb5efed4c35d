/*
 * Collects the texts and sprites of this object and its descendants once at start, with their
 * alphas, and schedules the object's destruction for the end of its life. Each frame then works
 * out height and opacity from the age alone. Children added after the start are not faded.
 */
#include "hud/tips_popup.h"

#include <algorithm>
#include <cmath>

#include "host/content.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_mesh.h"
#include "host/scene_object.h"
#include "host/world.h"

namespace {
template <class Visual>
void setAlpha(host::Component* c, float a) {
  // A null component or one of another type is passed over, which lets onFrame try both kinds on
  // each part.
  if (auto* v = dynamic_cast<Visual*>(c)) {
    host::Color col = v->colorValue();
    col.a = a;
    v->setColor(col);
  }
}

// Depth first, the object itself before its children; child handles that read null are skipped.
void collect(host::SceneObject& o, std::vector<host::SceneObject*>& out) {
  out.push_back(&o);
  for (const host::ObjectHandle& h : o.children())
    if (host::SceneObject* c = h.get()) collect(*c, out);
}
}  // namespace

void TipsPopup::visitFields(host::FieldVisitor& v) {
  v.field("holdTime", holdTime).range(0, 60).unit("seconds");
  v.field("fadeTime", fadeTime).above(0).atMost(60).unit("seconds");
  v.field("riseDistance", riseDistance).range(-100, 100).unit("world units");
}

float TipsPopup::opacityAt(double age) const {
  if (age <= holdTime) return 1;
  // With holdTime 0.9 and fadeTime 0.5, age 1.15 is halfway through the fade and gives 0.5. The
  // field rule that fadeTime is above 0 keeps the division valid.
  return float(std::clamp(1.0 - (age - holdTime) / fadeTime, 0.0, 1.0));
}

void TipsPopup::onStart() {
  std::vector<host::SceneObject*> objects;
  collect(object(), objects);
  for (host::SceneObject* o : objects) {
    // An object with both a text and a sprite gets two entries, each with its own alpha.
    if (auto* t = o->getComponent<host::TextMesh>()) parts_.push_back({t->ref(), t->colorValue().a});
    if (auto* s = o->getComponent<host::SpriteRenderer>()) parts_.push_back({s->ref(), s->colorValue().a});
  }
  startY_ = object().localPosition().y;
  object().world().destroy(objectHandle(), holdTime + fadeTime);
}

void TipsPopup::onFrame() {
  age_ += object().world().time().deltaTime;
  const double life = holdTime + fadeTime;
  // Eases out: quick at first, settling as it fades.
  const double k = std::clamp(age_ / life, 0.0, 1.0);
  host::Vec3 p = object().localPosition();
  // Measured from startY_, so the rise does not add up from frame to frame. At half the life k is
  // 0.5 and the factor 0.75, so 0.45 of a 0.6 rise is already climbed.
  p.y = startY_ + riseDistance * float(1.0 - (1.0 - k) * (1.0 - k));
  object().setLocalPosition(p);
  const float a = opacityAt(age_);
  for (const Faded& f : parts_) {
    host::Component* c = f.part.get();
    setAlpha<host::TextMesh>(c, f.alpha * a);
    setAlpha<host::SpriteRenderer>(c, f.alpha * a);
  }
}
