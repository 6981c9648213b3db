// Xlib's display errors caught behind SDL's back, so that a lost display ends the run cleanly.
#include "platform/x_display.hpp"

#include <X11/Xlib.h>

#include <atomic>

namespace platform::xdisplay {

namespace {

std::atomic<bool> windowGone{false};
std::atomic<bool> displayLost{false};
void (*wakeWait)() = nullptr;
XErrorHandler previousErrorHandler = nullptr;
XIOErrorHandler previousIOErrorHandler = nullptr;
bool caught = false;
std::atomic<Window> watchedWindow{0};
Display* watchedDisplay = nullptr;  // SDL's connection, used from the waiting thread only

int OnError(Display*, XErrorEvent* error) {
    const bool aboutWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (aboutWindow && watchedWindow != 0 && error->resourceid == watchedWindow) {
        if (!windowGone.exchange(true) && wakeWait != nullptr) wakeWait();
    }
    // Any other error is left to SDL's own checks of its calls: Xlib's
    // default would end the program here, trace and screenshot lost.
    return 0;
}

// Called first on an I/O error; Xlib's default prints several lines here.
int OnIOError(Display*) { return 0; }

// Called after OnIOError. Returning leaves the display marked broken: every
// later call on it returns at once, and the back end ends the run.
void OnIOErrorExit(Display*, void*) {
    if (!displayLost.exchange(true) && wakeWait != nullptr) wakeWait();
}

}  // namespace

void Catch(void (*wake)()) {
    windowGone = false;
    displayLost = false;
    wakeWait = wake;
    if (caught) return;  // a window before this one lost its display: the handlers stayed
    previousErrorHandler = XSetErrorHandler(OnError);
    previousIOErrorHandler = XSetIOErrorHandler(OnIOError);
    caught = true;
}

void WatchConnection(void* display, unsigned long window) {
    watchedWindow = window;
    watchedDisplay = static_cast<Display*>(display);
    XSetIOErrorExitHandler(static_cast<Display*>(display), OnIOErrorExit, nullptr);
}

void LookAtWindow() {
    if (watchedDisplay == nullptr || watchedWindow == 0 || displayLost || windowGone) return;
    // One round trip: a destroyed window answers with BadWindow, which
    // OnError notes; the failed call says the same.
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(watchedDisplay, watchedWindow, &attributes) == 0 && !displayLost) windowGone = true;
}

void Release() {
    if (!caught) return;
    caught = false;
    wakeWait = nullptr;
    watchedWindow = 0;
    watchedDisplay = nullptr;
    XSetErrorHandler(previousErrorHandler);
    XSetIOErrorHandler(previousIOErrorHandler);
}

bool DirectRendering(void* display) {
    int opcode = 0, event = 0, error = 0;
    auto* d = static_cast<Display*>(display);
    return XQueryExtension(d, "DRI3", &opcode, &event, &error) || XQueryExtension(d, "DRI2", &opcode, &event, &error);
}

bool WindowGone() { return windowGone; }
bool DisplayLost() { return displayLost; }

}  // namespace platform::xdisplay
