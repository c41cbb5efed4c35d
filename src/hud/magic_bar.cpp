/*
 * Draws the level's maximum at start, then hands the current value, the maximum, the fill image
 * and the number object to showHudBar every frame. magicCurrent is class-wide, so a BottleMpObj
 * adds to it without a reference to the bar.
 */
#include "hud/magic_bar.h"

#include "host/class_state.h"
#include "host/content.h"
#include "host/random.h"
#include "hud/hud_text.h"

GK_CLASS_RESET([] { MagicBar::magicCurrent = 0; });

void MagicBar::visitFields(host::FieldVisitor& v) {
  v.field("magicNumber", magicNumber);
  v.field("minMagicMax", minMagicMax).atLeast(1).required();
  v.field("maxMagicMax", maxMagicMax).doc("above minMagicMax, the bound excluded");
}

void MagicBar::validate(host::FieldErrors& e) const {
  // Equal bounds would leave no value to draw: 3 and 6 give 3, 4 or 5, while 3 and 3 give none.
  if (maxMagicMax <= minMagicMax) e.fail("maxMagicMax", "must be above minMagicMax (the bound is excluded)");
}

void MagicBar::onStart() {
  magicBar = object().getHandle<host::UiImage>();
  magicMax = host::Random::Range(minMagicMax, maxMagicMax);
  magicCurrent = 1;
}

void MagicBar::onFrame() { showHudBar(magicCurrent, magicMax, magicBar.get(), magicNumber); }
