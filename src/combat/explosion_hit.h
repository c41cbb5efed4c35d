// What a bomb's or a mine's blast does to whatever its area touches: an enemy takes the
// damage through its Enemy component, and the player takes it, but only when the shape
// that entered is his circle-shaped hurt box.
#pragma once

#include "host/handle.h"

namespace host {
class Collider;
}
class PlayerHealth;

void explosionHit(host::Collider& other, int damage, const host::Handle<PlayerHealth>& playerHealth);
