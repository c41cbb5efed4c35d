/*
 * Loads both health values from the run record at start and redraws the bar from them every frame.
 */
#include "hud/health_bar.h"

#include "host/class_state.h"
#include "host/scene_object.h"
#include "hud/hud_text.h"
#include "run/global_control.h"

GK_CLASS_RESET([] { HealthBar::HealthCurrent = HealthBar::HealthMax = 0; });

void HealthBar::visitFields(host::FieldVisitor& v) {
  v.field("healthNumber", healthNumber);
  v.field("minHealthMax", minHealthMax);
  v.field("maxHealthMax", maxHealthMax);
}

void HealthBar::onStart() {
  healthBar = object().getHandle<host::UiImage>();
  if (GlobalControl* g = GlobalControl::Instance.get()) {
    HealthMax = g->MaxHP;
    HealthCurrent = g->CurHP;
  }
}

// HealthCurrent is passed by reference and may be lowered: 7 of 5 becomes 5 without drawing, and
// the next frame shows "5/5".
void HealthBar::onFrame() { showHudBar(HealthCurrent, HealthMax, healthBar.get(), healthNumber); }
