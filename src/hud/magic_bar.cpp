#include "hud/magic_bar.h"

#include "host/content.h"
#include "host/random.h"
#include "hud/hud_text.h"

void MagicBar::visitFields(host::FieldVisitor& v) {
  v.field("magicNumber", magicNumber);
  v.field("minMagicMax", minMagicMax);
  v.field("maxMagicMax", maxMagicMax);
}

void MagicBar::validate(host::FieldErrors& e) const {
  if (minMagicMax < 1) e.fail("minMagicMax", "must be at least 1");
  if (maxMagicMax <= minMagicMax) e.fail("maxMagicMax", "must be above minMagicMax (the bound is excluded)");
}

void MagicBar::onStart() {
  magicBar = object().getHandle<host::UiImage>();
  magicMax = host::Random::Range(minMagicMax, maxMagicMax);
  magicCurrent = 1;
}

void MagicBar::onFrame() { showHudBar(magicCurrent, magicMax, magicBar.get(), magicNumber); }
