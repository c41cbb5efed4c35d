/*
 * Gives a key the same flight and pickup as the other flying loot, with a fixed worth of one. The
 * HUD number is looked up at creation and passed on by reference, so the pickup can fill the
 * handle if it was still empty.
 */
#include "items/key_obj.h"

#include "host/rigidbody.h"
#include "host/scene_object.h"
#include "hud/key_ui.h"
#include "hud/number_pulse.h"
#include "items/loot_attraction.h"

namespace {
constexpr const char* kNumberName = "Key_Number";
}

void KeyObj::visitFields(host::FieldVisitor& v) {
  v.field("autoPickDistance", autoPickDistance).atLeast(0).unit("world units").doc("it flies to the player inside it");
  v.field("speed", speed).atLeast(0).unit("units/s");
}

void KeyObj::onCreate() {
  keyNumber = findHudNumber<KeyNumber>(object().world(), kNumberName);
  rg2d = object().getHandle<host::Rigidbody>();
}

void KeyObj::onFrame() { followPlayer(object(), rg2d.get(), autoPickDistance, speed); }

void KeyObj::onTriggerBegin(host::Collider& other) {
  takeFlyingLoot(*this, other, KeyUI::CurrentKeyNumber, 1, keyNumber, kNumberName, sound::kKey);
}
