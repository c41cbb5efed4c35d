/*
 * Copies the run record's bomb count into a class-wide counter at start, then writes that counter
 * to the HUD text every frame.
 */
#include "hud/bomb_ui.h"

#include "host/class_state.h"
#include "hud/hud_text.h"
#include "run/global_control.h"

GK_CLASS_RESET([] { BombUI::CurrentBombNumber = 0; });

void BombUI::visitFields(host::FieldVisitor& v) {
  v.field("bombNumber", bombNumber);
  v.field("minBombNumber", minBombNumber);
  v.field("maxBombNumber", maxBombNumber);
}

void BombUI::onStart() {
  // Without a run record the counter keeps its present value.
  if (GlobalControl* g = GlobalControl::Instance.get()) CurrentBombNumber = g->BombQuantity;
}

void BombUI::onFrame() { showHudText(bombNumber, std::to_string(CurrentBombNumber)); }
