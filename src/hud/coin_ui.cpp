/*
 * Takes the coin count from the run record at start, then shows the class-wide counter as text
 * every frame.
 */
#include "hud/coin_ui.h"

#include "host/class_state.h"
#include "hud/hud_text.h"
#include "run/global_control.h"

GK_CLASS_RESET([] { CoinUI::CurrentCoinNumber = 0; });

void CoinUI::visitFields(host::FieldVisitor& v) {
  v.field("coinNumber", coinNumber);
  v.field("minCoinNumber", minCoinNumber);
  v.field("maxCoinNumber", maxCoinNumber);
}

void CoinUI::onStart() {
  // With no run record, the counter is left as it is.
  if (GlobalControl* g = GlobalControl::Instance.get()) CurrentCoinNumber = g->CoinQuantity;
}

void CoinUI::onFrame() { showHudText(coinNumber, std::to_string(CurrentCoinNumber)); }
