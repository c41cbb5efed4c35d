/*
 * Turns a scancode into a control name by table for the letter, digit and function-key runs, and
 * by a switch for the rest. The names are string literals, so the returned pointers stay valid for
 * the whole program and need no freeing.
 */
#include "host/sdl/key_names.h"

namespace host {

const char* keyboardControlName(SDL_Scancode code) {
  static const char* const letters[26] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                          "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  // SDL numbers the digit row from 1 to 9 with 0 last, so the table keeps that order:
  // SDL_SCANCODE_0 is at offset 9.
  static const char* const digits[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
  static const char* const functionKeys[12] = {"f1", "f2", "f3", "f4",  "f5",  "f6",
                                               "f7", "f8", "f9", "f10", "f11", "f12"};
  // The tables are indexed by distance from the first code of the run, so their order must match
  // SDL's. On a French AZERTY layout the key printed A sits at SDL_SCANCODE_Q and gives "q".
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return letters[code - SDL_SCANCODE_A];
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return digits[code - SDL_SCANCODE_1];
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return functionKeys[code - SDL_SCANCODE_F1];
  switch (code) {
    case SDL_SCANCODE_SPACE: return "space";
    case SDL_SCANCODE_RETURN:
    // Both Enter keys share one name, so callers cannot tell them apart by it.
    case SDL_SCANCODE_KP_ENTER: return "enter";
    case SDL_SCANCODE_ESCAPE: return "escape";
    case SDL_SCANCODE_TAB: return "tab";
    case SDL_SCANCODE_BACKSPACE: return "backspace";
    case SDL_SCANCODE_LSHIFT: return "leftShift";
    case SDL_SCANCODE_RSHIFT: return "rightShift";
    case SDL_SCANCODE_LCTRL: return "leftCtrl";
    case SDL_SCANCODE_RCTRL: return "rightCtrl";
    case SDL_SCANCODE_LALT: return "leftAlt";
    case SDL_SCANCODE_RALT: return "rightAlt";
    case SDL_SCANCODE_UP: return "upArrow";
    case SDL_SCANCODE_DOWN: return "downArrow";
    case SDL_SCANCODE_LEFT: return "leftArrow";
    case SDL_SCANCODE_RIGHT: return "rightArrow";
    case SDL_SCANCODE_COMMA: return "comma";
    case SDL_SCANCODE_PERIOD: return "period";
    case SDL_SCANCODE_SLASH: return "slash";
    case SDL_SCANCODE_SEMICOLON: return "semicolon";
    case SDL_SCANCODE_APOSTROPHE: return "quote";
    case SDL_SCANCODE_MINUS: return "minus";
    case SDL_SCANCODE_EQUALS: return "equals";
    default: return nullptr;
  }
}

}  // namespace host
