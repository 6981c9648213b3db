// The one small interface between the program and the machine it runs on:
// take the picture to show, read a key (blocking), switch a tone on and off,
// and wait some milliseconds. Keys are DOS codes: one character, an extended
// key arriving as 0 followed by its scan code.
//
// Three back ends implement it: the window (SDL2, built apart from the core
// so that the core links without SDL), the browser page, and the headless one
// (a virtual clock); the script player (scripted.hpp) goes in front of any of
// them. Every wait shows the picture last given first and blocks; none polls.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/changed_rows.hpp"
#include "base/frame.hpp"

namespace platform {

// Raised out of a key read when the program must stop before taking the key.
struct ScriptEnded {};  // no key is left (headless, the script used up): stop as after a confirmed quit, exit 0
// Raised out of Played when the rest of the key script is to be dropped (the
// page's Stop): the key is not played, and the back end's own keys follow.
struct ScriptStopped {};
// Raised out of ReadKey and Delay once the window was closed (0)
// or SIGINT, SIGTERM or SIGHUP arrived (130, 143, 129), and out of every later one.
struct CloseRequested {
    int exitCode;
};

// Raises CloseRequested when one of those signals has arrived.
void StopIfSignalled();

// What a back end keeps of the pictures it is given: the latest frame and
// palette, and the rows to show anew (all of them after another frame or
// palette, else what changed since it last showed one).
struct GivenPicture {
    const base::Frame* frame = nullptr;  // the caller's
    base::Palette palette{};
    base::ChangedRows pending;
    void Take(const base::Frame& given, const base::Palette& colours, const base::ChangedRows& changed) {
        if (frame != &given || colours != palette) {
            pending = base::ChangedRows::All();
        } else {
            pending.Merge(changed);
        }
        frame = &given;
        palette = colours;
    }
};

class Backend {
public:
    virtual ~Backend() = default;
    // Called by initgraph. False, with a reason, when no display could be had.
    virtual bool Open(std::string& reason) = 0;
    virtual void Close() = 0;
    // The picture to show from now on: the frame, which stays the caller's and
    // must live as long as the back end shows it, through the palette, which
    // is copied. `changed` holds every pixel that may differ from the frame
    // given before (a back end that has not shown that one yet adds the two
    // together). A back end with a display shows it at its next wait.
    virtual void Present(const base::Frame& frame, const base::Palette& palette, const base::ChangedRows& changed) = 0;
    // Blocks until a key character is available and returns it. The picture
    // is shown before any wait; with a key already waiting a back end may
    // leave it unshown, as the next key replaces it at once.
    virtual std::uint8_t ReadKey() = 0;
    // The key script played c in place of a read: the back end does what a
    // read does besides taking a key (looks at its events and the signals,
    // and may raise CloseRequested as a read would).
    virtual void Played(std::uint8_t c) = 0;
    // A back end with a display shows the picture before the tone sounds.
    virtual void ToneOn(int hertz) = 0;
    virtual void ToneOff() = 0;
    // Shows the picture, then waits (on the headless back end, on a virtual clock).
    virtual void Delay(int milliseconds) = 0;
    // Milliseconds on the back end's clock: the time of day here, the
    // virtual clock when headless. Only a fresh practice set is picked from it.
    virtual std::uint64_t ClockMilliseconds() const;
    // False for a back end whose waits take no real time and that has no
    // keyboard of its own (the headless one): nobody waits on it.
    virtual bool WaitsInRealTime() const { return true; }
    // A result for whatever hosts the program (JSON): the web page passes it
    // on to the page that embeds it; elsewhere it goes nowhere.
    virtual void Announce(std::string_view json) { static_cast<void>(json); }
};

// The back end in use; installed once by the entry point before start-up.
void Install(Backend* backend);
Backend& Current();
bool Installed();

}  // namespace platform
