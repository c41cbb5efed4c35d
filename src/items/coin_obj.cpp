/*
 * Fixes a coin's worth at creation, pulls it toward the player each frame and pays it out on
 * contact. The shared loot code does the flight and the pickup; this class adds the run
 * statistics.
 */
#include "items/coin_obj.h"
#include "run/run_stats.h"

#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "hud/coin_ui.h"
#include "hud/number_pulse.h"
#include "items/loot_attraction.h"

namespace {
constexpr const char* kNumberName = "Coin_Number";
}

void CoinObj::visitFields(host::FieldVisitor& v) {
  v.field("min", min);
  v.field("max", max).doc("amounts are drawn from min to max - 1");
  v.field("autoPickDistance", autoPickDistance).atLeast(0).unit("world units").doc("it flies to the player inside it");
  v.field("speed", speed).atLeast(0).unit("units/s");
}

void CoinObj::validate(host::FieldErrors& e) const {
  validateAmountRange(e, "min", min, "max", max);
}

void CoinObj::onCreate() {
  coinNumber = findHudNumber<CoinNumber>(object().world(), kNumberName);
  rg2d = object().getHandle<host::Rigidbody>();
  coinPrice = drawLootAmount(min, max);
}

void CoinObj::onFrame() { followPlayer(object(), rg2d.get(), autoPickDistance, speed); }

void CoinObj::onTriggerBegin(host::Collider& other) {
  // The pickup call returns nothing, so the counter's difference shows whether it paid: 10 before
  // and 13 after records 3 coins, while an ignored contact records 0.
  int before = CoinUI::CurrentCoinNumber;
  takeFlyingLoot(*this, other, CoinUI::CurrentCoinNumber, coinPrice, coinNumber, kNumberName, sound::kCoin);
  RunStats::coinsCollected += CoinUI::CurrentCoinNumber - before;
}
