// Whether a window manager looks after the X display the game runs on. Without one, asking
// SDL for a full-screen window costs a tenth of a second: SDL waits for a window manager to
// answer, and none does. The window then simply covers the screen by itself.
#pragma once

#include <optional>

namespace host {

// True or false on X11 (an EWMH window manager announces itself on the root window);
// nullopt where SDL does not run on X11, or the display cannot be asked.
std::optional<bool> x11WindowManagerRunning();

}  // namespace host
