/*
 * Seeds the class-wide key counter from the run record at start and shows it as text every frame.
 */
#include "hud/key_ui.h"

#include "host/class_state.h"
#include "hud/hud_text.h"
#include "run/global_control.h"

GK_CLASS_RESET([] { KeyUI::CurrentKeyNumber = 0; });

void KeyUI::visitFields(host::FieldVisitor& v) {
  v.field("keyNumber", keyNumber);
  v.field("minKeyNumber", minKeyNumber);
  v.field("maxKeyNumber", maxKeyNumber);
}

void KeyUI::onStart() {
  // If there is no run record, the counter stays unchanged.
  if (GlobalControl* g = GlobalControl::Instance.get()) CurrentKeyNumber = g->KeyQuantity;
}

void KeyUI::onFrame() { showHudText(keyNumber, std::to_string(CurrentKeyNumber)); }
