// Keyboard scancodes (key positions, whatever the layout prints on them) to the control
// names of "<Keyboard>/...".
#pragma once

#include <SDL_scancode.h>

namespace host {

// "a", "space", "leftArrow", ...; null for keys the game has no name for.
const char* keyboardControlName(SDL_Scancode code);

}  // namespace host
