#include "items/bomb_obj.h"

#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "hud/bomb_ui.h"
#include "hud/number_pulse.h"
#include "items/loot_attraction.h"

namespace {
constexpr const char* kNumberName = "Bomb_Number";
}

void BombObj::visitFields(host::FieldVisitor& v) {
  v.field("autoPickDistance", autoPickDistance);
  v.field("speed", speed);
}

void BombObj::validate(host::FieldErrors& e) const { validateFlight(e, autoPickDistance, speed); }

void BombObj::onCreate() {
  bombNumber = findHudNumber<BombNumber>(object().world(), kNumberName);
  rg2d = object().getHandle<host::Rigidbody>();
}

void BombObj::onFrame() { followPlayer(object(), rg2d.get(), autoPickDistance, speed); }

void BombObj::onTriggerBegin(host::Collider& other) {
  takeFlyingLoot(*this, other, BombUI::CurrentBombNumber, 1, bombNumber, kNumberName, sound::kBombPickup);
}
