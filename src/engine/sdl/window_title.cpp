/*
 * Sets the title through SDL, then on X11 replaces WM_NAME with the same bytes typed as
 * UTF8_STRING; in the other order SDL would overwrite it.
 */
#include "engine/sdl/window_title.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef SANGUO_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

void SetWindowTitleUtf8(SDL_Window* window, const std::string& title) {
  SDL_SetWindowTitle(window, title.c_str());
#if defined(SANGUO_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout, so it comes before the query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, info.info.x11.window, XA_WM_NAME, utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  XFlush(display);
#endif
}
