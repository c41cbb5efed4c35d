/*
 * Turns the banner's age into a single opacity and multiplies it into the alphas that the text and
 * the backing had in the scene. onStart has to read those alphas before its first apply, because
 * apply overwrites them. After that onFrame adds game time until showTime, applies 0 once,
 * switches the panel off and returns early from then on.
 */
#include "hud/level_banner.h"

#include <algorithm>
#include <cmath>

#include "host/content.h"
#include "host/scene_object.h"
#include "host/strings.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "host/world.h"

void LevelBanner::visitFields(host::FieldVisitor& v) {
  v.field("nameKey", nameKey).doc("a key of the string tables");
  v.field("patternKey", patternKey).nonEmpty().doc("a text of the string tables");
  v.field("showTime", showTime).above(0).atMost(30).unit("seconds");
  v.field("fadeTime", fadeTime).unit("seconds").doc("the fades in and out fit in showTime");
  v.field("panel", panel);
  v.field("text", text);
  v.field("backing", backing);
}

void LevelBanner::validate(host::FieldErrors& e) const {
  // The fade in takes a third of fadeTime and the fade out all of it, hence 4 / 3: a fadeTime of
  // 0.5 needs about 0.67 s of showTime. The negated test also refuses NaN, which fails both
  // comparisons.
  if (!(fadeTime > 0 && fadeTime * 4 / 3 <= showTime))
    e.fail("fadeTime", "must be more than 0, and the fades in and out must fit in showTime");
}

float LevelBanner::opacityAt(double age) const {
  const double in = fadeTime / 3.0;
  if (age < 0 || age >= showTime) return 0;
  // With showTime 2 and fadeTime 0.5 the fade in lasts about 0.167 s: age 0.1 gives 0.6, age 1
  // gives 2 clamped to 1, and age 1.75 gives 0.5 on the way out.
  if (age < in) return float(age / in);
  return float(std::clamp((showTime - age) / fadeTime, 0.0, 1.0));
}

std::string LevelBanner::composed() const {
  const int number = levelNumber(object().world().sceneIndex());
  const std::string name = nameKey.empty() ? std::string() : host::Strings::get(nameKey);
  return host::Strings::format(patternKey, {std::to_string(number), name});
}

void LevelBanner::apply(float opacity) {
  if (host::SceneObject* t = text.get())
    if (auto* ui = t->getComponent<host::UiText>()) {
      // The text is composed only when the string-table version differs from the remembered one,
      // so most frames change just the colour.
      if (version_ != host::Strings::version()) {
        version_ = host::Strings::version();
        ui->key.clear();
        ui->text = composed();
      }
      host::Color c = ui->colorValue();
      // Scales the alpha kept from the start, not the current one; otherwise each frame's factor
      // would multiply into the last.
      c.a = textAlpha_ * opacity;
      ui->setColor(c);
    }
  if (host::SceneObject* b = backing.get())
    if (auto* img = b->getComponent<host::UiImage>()) {
      host::Color c = img->colorValue();
      c.a = backingAlpha_ * opacity;
      img->setColor(c);
    }
}

void LevelBanner::onStart() {
  if (host::SceneObject* t = text.get())
    if (auto* ui = t->getComponent<host::UiText>()) textAlpha_ = ui->colorValue().a;
  if (host::SceneObject* b = backing.get())
    if (auto* img = b->getComponent<host::UiImage>()) backingAlpha_ = img->colorValue().a;
  age_ = 0;
  shown_ = true;
  if (panel) panel->setActive(true);
  apply(opacityAt(age_));
}

void LevelBanner::onFrame() {
  if (!shown_) return;
  age_ += object().world().time().deltaTime;
  if (age_ >= showTime) {
    shown_ = false;
    // Leaves text and backing transparent even when no panel is set to be switched off.
    apply(0);
    if (panel) panel->setActive(false);
    return;
  }
  apply(opacityAt(age_));
}
