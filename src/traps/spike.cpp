/*
 * Takes the player's health at start and lets hurtOnTouch judge each new contact, so staying in
 * touch costs nothing more.
 */
#include "traps/spike.h"

#include "host/scene_object.h"
#include "traps/touch_damage.h"

void Spike::visitFields(host::FieldVisitor& v) { v.field("damage", damage); }

void Spike::validate(host::FieldErrors& e) const { validateTouchDamage(e, damage); }

void Spike::onStart() { playerHealth = findPlayerHealth(object().world()); }

void Spike::onTriggerBegin(host::Collider& other) { hurtOnTouch(object(), playerHealth, other, damage); }
