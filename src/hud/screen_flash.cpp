/*
 * Tints one UiImage with flashColor, either for a time through the FlashInput routine or at once
 * through SetDeadScreen. The image is looked up again at each use, so a missing object or
 * component just skips the tint. onStart must have stored defaultColor before a flash ends, since
 * that is the colour put back.
 */
#include "hud/screen_flash.h"

#include "host/content.h"
#include "host/scene_object.h"
#include "host/ui/ui_image.h"
#include "menus/player_preferences.h"

namespace {
host::UiImage* imageOf(const host::ObjectRef& ref) {
  host::SceneObject* o = ref.get();
  return o ? o->getComponent<host::UiImage>() : nullptr;
}
}  // namespace

void ScreenFlash::visitFields(host::FieldVisitor& v) {
  v.field("img", img);
  v.field("timeBetweenFlash", timeBetweenFlash).atLeast(0).unit("seconds");
  v.field("flashColor", flashColor).check<host::colorFault>(host::kColorForm);
}

bool ScreenFlash::callOperation(std::string_view name) {
  static const host::Operation<ScreenFlash> ops[] = {{"FlashScreen", &ScreenFlash::FlashScreen},
                                                     {"SetDeadScreen", &ScreenFlash::SetDeadScreen}};
  return host::callNamed(this, ops, name);
}

void ScreenFlash::onStart() {
  // Read once here and not at each hit: a hit during a running flash would otherwise take the
  // flash colour for the normal one.
  if (host::UiImage* image = imageOf(img)) defaultColor = image->colorValue();
}

void ScreenFlash::FlashScreen() { startRoutine(FlashInput(img)); }

// The reference is taken by value, so the routine holds its own copy across the wait.
host::Routine ScreenFlash::FlashInput(host::ObjectRef image) {
  // Checked before the tint, so there is nothing to undo; a flash already waiting still restores
  // the colour if the choice changes meanwhile.
  if (!PlayerPreferences::flash()) co_return;  // the player turned the hurt flash off
  if (host::UiImage* i = imageOf(image)) i->setColor(host::Color::fromList(flashColor));
  co_await host::Seconds{timeBetweenFlash};
  // The image may have left with its scene while we waited; the handle then names nothing.
  if (host::UiImage* i = imageOf(image)) i->setColor(defaultColor);
}

void ScreenFlash::SetDeadScreen() {
  if (host::UiImage* image = imageOf(img)) image->setColor(host::Color::fromList(flashColor));
}
