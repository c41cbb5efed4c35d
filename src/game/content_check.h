#pragma once

#include "host/content.h"

namespace host {
class SpriteLibrary;
}

// Checks what the game leaves to its content, beyond what loading already checks: room
// templates have the exits of their type and no more, their markers are direct children,
// every exit's arrival point lies outside its own trigger, the tile border is open exactly
// at the exits, the scene set has no gaps, and the string tables hold every key in every
// language. Every start runs it; `--check-content` adds the crossing check of
// game/reachability.h.
// The sprites are loaded into `sprites` when given (see host::checkRenderContent).
void checkGameContent(const host::Content& content, host::ContentErrors& errors, host::SpriteLibrary* sprites = nullptr);
