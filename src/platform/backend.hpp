// The one small interface between the program and the machine it runs on:
// present the frame, test for a key, read a key (blocking), switch a tone on
// and off, and wait some milliseconds. Keys are DOS codes: one character, an
// extended key arriving as 0 followed by its scan code.
//
// Two back ends implement it: the window (SDL2, built apart from the core so
// that the core links without SDL) and the headless one (a key script on a
// virtual clock). Every wait presents the frame first and blocks; none polls.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// Raised out of a key read when the program must stop before taking the key.
struct ScriptEnded {};         // the key script is used up (headless): stop as after a confirmed quit, exit 0
// Raised out of ReadKey and Delay once the window was closed (0)
// or SIGINT, SIGTERM or SIGHUP arrived (130, 143, 129), and out of every later one.
struct CloseRequested {
    int exitCode;
};

// Raises CloseRequested when one of those signals has arrived.
void StopIfSignalled();

class Backend {
public:
    virtual ~Backend() = default;
    // Called by initgraph. False, with a reason, when no display could be had.
    virtual bool Open(std::string& reason) = 0;
    virtual void Close() = 0;
    // Shows the current frame (gfx::screen() through gfx::displaypalette()).
    virtual void Present() = 0;
    // Blocks until a key character is available and returns it. The frame is
    // presented before any wait; with a key already waiting a back end may
    // leave it unpresented, as the next key replaces it at once.
    virtual std::uint8_t ReadKey() = 0;
    // A back end with a display shows the frame before the tone sounds.
    virtual void ToneOn(int hertz) = 0;
    virtual void ToneOff() = 0;
    // Presents, then waits (on the headless back end, on a virtual clock).
    virtual void Delay(int milliseconds) = 0;
    // How many of the key script's snaps could not be written.
    virtual int SnapFailures() const { return 0; }
};

// The back end in use; installed once by the entry point before start-up.
void Install(Backend* backend);
Backend& Current();
bool Installed();

}  // namespace platform
