// The window back end's X11 shim: Xlib's errors and the window's destruction
// from outside, seen through SDL's window manager events; without X11,
// nothing to watch.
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
        xdisplay::WatchConnection(info.info.x11.display, info.info.x11.window);
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // to see the window's DestroyNotify
    }
}
void NoteSystemEvent(const SDL_Event& event) {
    if (event.syswm.msg != nullptr && event.syswm.msg->subsystem == SDL_SYSWM_X11) {
        xdisplay::NoteEvent(&event.syswm.msg->msg.x11.event);
    }
}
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
void NoteSystemEvent(const SDL_Event&) {}
bool WithoutDirectRendering(SDL_Window*) { return false; }
bool WindowGone() { return false; }
bool DisplayLost() { return false; }
#endif


}  // namespace platform::window
