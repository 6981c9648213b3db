// The window back end (SDL2), built as its own library so that the core
// links without SDL. This header names no SDL type.
//
// A window titled "faultblock" shows the 640x480 frame scaled by a whole
// factor, letterboxed when resized; Alt+Enter and F11 switch full screen and
// do not reach the program. The picture last given is shown whenever the
// program waits: a key read that finds no key already waiting, a delay, the
// start of a tone. Waits block on the event queue. Closing the window, or its
// destruction from outside, raises CloseRequested{0} from the wait; a lost
// display CloseRequested{1}, after one line on standard error; SIGINT,
// SIGTERM and SIGHUP (caught by platform::signals) CloseRequested{130}, {143}
// and {129}. Tones are square waves through the audio device, opened at the
// first tone; without one the program stays silent.
#pragma once

#include <memory>

#include "platform/backend.hpp"

namespace platform {

struct WindowOptions {
    int scale = 0;            // whole zoom factor; 0: the largest that fits the desktop
    bool fullscreen = false;  // start in full screen
};

std::unique_ptr<Backend> MakeWindowBackend(const WindowOptions& options);

}  // namespace platform
