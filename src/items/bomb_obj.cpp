/*
 * Moves the bomb through followPlayer every frame and, on a touch, passes the class-wide bomb
 * counter, an amount of 1 and the HUD number to takeFlyingLoot. The body and the HUD number are
 * looked up once at creation and kept as handles.
 */
#include "items/bomb_obj.h"

#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "hud/bomb_ui.h"
#include "hud/number_pulse.h"
#include "items/loot_attraction.h"

namespace {
// Used both for the lookup at creation and for the pickup, so the two cannot drift apart.
constexpr const char* kNumberName = "Bomb_Number";
}

void BombObj::visitFields(host::FieldVisitor& v) {
  v.field("autoPickDistance", autoPickDistance).atLeast(0).unit("world units").doc("it flies to the player inside it");
  v.field("speed", speed).atLeast(0).unit("units/s");
}

void BombObj::onCreate() {
  bombNumber = findHudNumber<BombNumber>(object().world(), kNumberName);
  rg2d = object().getHandle<host::Rigidbody>();
}

void BombObj::onFrame() { followPlayer(object(), rg2d.get(), autoPickDistance, speed); }

void BombObj::onTriggerBegin(host::Collider& other) {
  takeFlyingLoot(*this, other, BombUI::CurrentBombNumber, 1, bombNumber, kNumberName, sound::kBombPickup);
}
