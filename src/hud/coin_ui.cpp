#include "hud/coin_ui.h"

#include "hud/hud_text.h"
#include "run/global_control.h"

void CoinUI::visitFields(host::FieldVisitor& v) {
  v.field("coinNumber", coinNumber);
  v.field("minCoinNumber", minCoinNumber);
  v.field("maxCoinNumber", maxCoinNumber);
}

void CoinUI::onStart() {
  if (GlobalControl* g = GlobalControl::Instance.get()) CurrentCoinNumber = g->CoinQuantity;
}

void CoinUI::onFrame() { showHudText(coinNumber, std::to_string(CurrentCoinNumber)); }
