// What the flying loot (coins, keys, bombs) and the bottles share: drawing an amount from
// a half-open range, the pull toward the player, telling a pickup contact apart, and the
// HUD number that pops when the loot is taken.
#pragma once

#include <string_view>

#include "host/collider.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/scene_object.h"
#include "host/world.h"
#include "sound/sounds.h"

namespace host {
class Rigidbody;
class FieldErrors;
}  // namespace host

// A uniform integer from low to high - 1; equal bounds give that bound.
int drawLootAmount(int low, int high);

// One frame of the pull: inside autoPickDistance (units) of the player the body turns
// kinematic and the object moves straight at him at speed (units/s); outside it the body
// is dynamic again and falls. The switch is made every frame.
void followPlayer(host::SceneObject& self, host::Rigidbody* body, float autoPickDistance, float speed);

// A trigger contact that collects loot: the player's body (capsule), and the loot not
// already taken earlier this frame.
bool isLootPickup(const host::Component& self, const host::Collider& other);

// The rule between a pair of amount bounds: the upper one not below the lower.
void validateAmountRange(host::FieldErrors& e, const char* lowName, int low, const char* highName, int high);

// The HUD number of that object name (its CoinNumber, KeyNumber or BombNumber), or empty.
template <class Number>
host::Handle<Number> findHudNumber(const host::World& world, std::string_view name) {
  host::SceneObject* o = world.findByName(name);
  Number* n = o ? o->getComponent<Number>() : nullptr;
  return n ? n->template handleAs<Number>() : host::Handle<Number>();
}

// Pops the HUD number after a pickup. The HUD may be built after the loot when a scene
// loads, so a number not found at creation is looked up once more here.
template <class Number>
void popHudNumber(const host::World& world, host::Handle<Number>& number, std::string_view name) {
  if (!number) number = findHudNumber<Number>(world, name);
  if (Number* n = number.get()) n->GetBigger();
}

// The pickup of a flying loot: on a contact with the player's body, plays its sound, adds
// amount to the counter, pops the HUD number and removes the loot (at the end of the frame, so this is
// safe inside the trigger call; a second contact before then is ignored).
template <class Number>
void takeFlyingLoot(host::Component& self, const host::Collider& other, int& counter, int amount,
                    host::Handle<Number>& number, std::string_view numberName, std::string_view takeSound) {
  if (!isLootPickup(self, other)) return;
  sound::playAt(takeSound, self.object());
  counter += amount;
  popHudNumber(self.object().world(), number, numberName);
  self.object().world().destroy(self.objectHandle());
}
