/*
 * Runs a boss bar from one handle, plate_, that is checked anew every frame. Outside a fight, or
 * with no living boss found, the handle is cleared and the group hidden. Otherwise the fill takes
 * the boss's share of health at once, while the trail sinks towards it at a fixed rate.
 */
#include "hud/boss_health_bar.h"

#include <algorithm>

#include "enemies/boss_nameplate.h"
#include "host/content.h"
#include "host/scene_object.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "host/world.h"
#include "run/game_controller.h"

namespace {
constexpr int kSearchEveryFrames = 10;  // a boss is looked for a few times a second, not every frame
}

void BossHealthBar::visitFields(host::FieldVisitor& v) {
  v.field("frame", frame).nonEmpty().doc("the group it shows and hides");
  v.field("nameText", nameText);
  v.field("fill", fill);
  v.field("trail", trail);
  v.field("trailSpeed", trailSpeed).above(0);
}

void BossHealthBar::onStart() { show(false); }

BossNameplate* BossHealthBar::boss() const { return plate_.get(); }

void BossHealthBar::show(bool on) {
  if (host::SceneObject* f = frame.get(); f && f->activeSelf() != on) f->setActive(on);
}

void BossHealthBar::onFrame() {
  if (!GameController::isBossOn) {
    plate_ = {};
    // With the wait at zero, the first frame of the next fight searches at once.
    searchWait_ = 0;
    show(false);
    return;
  }
  BossNameplate* plate = plate_.get();
  // An inactive or dead boss counts as lost, so another living one can take the bar.
  if (plate && (!plate->object().activeInHierarchy() || plate->health() <= 0)) plate = nullptr;
  if (!plate && --searchWait_ <= 0) {
    searchWait_ = kSearchEveryFrames;
    object().world().forEachObject([&](host::SceneObject* o) {
      // The walk cannot be stopped early, so once a plate is found the remaining objects are
      // passed over.
      if (plate || !o->activeInHierarchy()) return;
      if (auto* p = o->getComponent<BossNameplate>(); p && p->health() > 0) plate = p;
    });
    if (plate) {
      plate_ = plate->handleAs<BossNameplate>();
      // A newly found boss starts with a full trail, whatever the last one left.
      trailAmount_ = 1;
    }
  }
  if (!plate) {
    plate_ = {};
    show(false);
    return;
  }
  show(true);
  // At least 1, so a zero maximum cannot cause a division by zero.
  const int most = std::max(1, plate->maxHealth());
  const float share = std::clamp(float(plate->health()) / float(most), 0.0f, 1.0f);
  if (host::SceneObject* t = nameText.get())
    if (auto* text = t->getComponent<host::UiText>()) {
      std::string name = plate->shownName();
      if (text->text != name) text->text = std::move(name);
    }
  if (host::SceneObject* f = fill.get())
    if (auto* img = f->getComponent<host::UiImage>()) img->fillAmount = share;
  // The trail never drops below the fill: at share 0.5, speed 0.6 and a 0.02 s frame it goes from
  // 1 to 0.988, and healing past it lifts it at once.
  trailAmount_ = std::max(share, trailAmount_ - trailSpeed * float(object().world().time().deltaTime));
  if (host::SceneObject* t = trail.get())
    if (auto* img = t->getComponent<host::UiImage>()) img->fillAmount = trailAmount_;
}
