// The window back end's X11 shim: Xlib's errors and the window's destruction
// from outside, looked up when the wait has been idle or the window was
// hidden; without X11, nothing to watch.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/window_backend.hpp"
#ifdef FAULTBLOCK_HAVE_X11
#include "platform/x_display.hpp"
#endif

namespace platform::window {

#ifdef FAULTBLOCK_HAVE_X11
void WatchDisplay() { xdisplay::Catch(WakeWait); }
void UnwatchDisplay() { xdisplay::Release(); }
void WatchConnection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        // SDL's window manager events are left off: with them on, SDL wakes
        // its wait for every X event, some hundred times a key.
        xdisplay::WatchConnection(info.info.x11.display, info.info.x11.window);
    }
}
void LookAtWindow() { xdisplay::LookAtWindow(); }
bool WithoutDirectRendering(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
           !xdisplay::DirectRendering(info.info.x11.display);
}
bool WindowGone() { return xdisplay::WindowGone(); }
bool DisplayLost() { return xdisplay::DisplayLost(); }
#else
void WatchDisplay() {}
void UnwatchDisplay() {}
void WatchConnection(SDL_Window*) {}
void LookAtWindow() {}
bool WithoutDirectRendering(SDL_Window*) { return false; }
bool WindowGone() { return false; }
bool DisplayLost() { return false; }
#endif


}  // namespace platform::window
