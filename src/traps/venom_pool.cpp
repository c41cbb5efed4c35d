/*
 * Keeps a handle to the player's health from the start and has hurtOnTouch take the damage
 * whenever a contact begins.
 */
#include "traps/venom_pool.h"

#include "host/scene_object.h"
#include "traps/touch_damage.h"

void VenomPool::visitFields(host::FieldVisitor& v) { v.field("damage", damage); }

void VenomPool::validate(host::FieldErrors& e) const { validateTouchDamage(e, damage); }

void VenomPool::onStart() { playerHealth = findPlayerHealth(object().world()); }

void VenomPool::onTriggerBegin(host::Collider& other) { hurtOnTouch(object(), playerHealth, other, damage); }
