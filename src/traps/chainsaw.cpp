/*
 * Looks up the player's health at start and passes each beginning contact to hurtOnTouch, which
 * ignores everything but his hit box.
 */
#include "traps/chainsaw.h"

#include "host/scene_object.h"
#include "traps/touch_damage.h"

void Chainsaw::visitFields(host::FieldVisitor& v) { v.field("damage", damage); }

void Chainsaw::validate(host::FieldErrors& e) const { validateTouchDamage(e, damage); }

void Chainsaw::onStart() { playerHealth = findPlayerHealth(object().world()); }

void Chainsaw::onTriggerBegin(host::Collider& other) { hurtOnTouch(object(), playerHealth, other, damage); }
