#pragma once

#include "host/content.h"

// Checks what the game leaves to its content, beyond what loading already checks: room
// templates have the exits of their type and no more, their markers are direct children,
// every exit's arrival point lies outside its own trigger, the tile border is open exactly
// at the exits, the scene set has no gaps, and the string tables hold every key in every
// language. Every start runs it; `--check-content` adds the crossing check of
// game/reachability.h.
void checkGameContent(const host::Content& content, host::ContentErrors& errors);
