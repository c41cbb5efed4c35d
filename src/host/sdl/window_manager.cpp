#include "host/sdl/window_manager.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

namespace host {

namespace {
bool xFault = false;
int noteFault(Display*, XErrorEvent*) {
  xFault = true;
  return 0;
}

// The window a property of `on` names, if it names one.
std::optional<Window> windowProperty(Display* d, Window on, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<Window> out;
  if (XGetWindowProperty(d, on, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data)
    out = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return out;
}
}  // namespace

std::optional<bool> x11WindowManagerRunning() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return std::nullopt;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return std::nullopt;
  bool running = false;
  // Interned by every EWMH window manager; not there at all means none ever ran.
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check != None) {
    // The root names the manager's window, which names itself: a manager that died leaves
    // the root's property behind, pointing at a window that is gone.
    if (std::optional<Window> wm = windowProperty(d, DefaultRootWindow(d), check)) {
      XSync(d, False);
      xFault = false;
      XErrorHandler before = XSetErrorHandler(noteFault);
      const std::optional<Window> self = windowProperty(d, *wm, check);
      XSync(d, False);
      XSetErrorHandler(before);
      running = !xFault && self == wm;
    }
  }
  XCloseDisplay(d);
  return running;
}

}  // namespace host
