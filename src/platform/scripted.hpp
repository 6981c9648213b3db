// The key script played in front of any back end: a back end that wraps
// another, reads the script's keys first and calls the snap writer for its
// snaps; once the script is used up, the wrapped back end's own keys follow
// (the keyboard of the window or the page; the headless back end has none and
// ends the run).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/backend.hpp"
#include "platform/key_script.hpp"

namespace platform {

// Plays a script one step at a time.
class ScriptPlayer {
public:
    struct Step {
        enum class Kind : std::uint8_t { character, snap, end };
        Kind kind = Kind::end;
        std::uint8_t character = 0;             // character: the next key character
        const std::string* snapPath = nullptr;  // snap: the file to write now
    };

    ScriptPlayer() = default;
    explicit ScriptPlayer(KeyScript script);

    // The next step: a key character, a snap to write before the next
    // character, or the end (returned again on every later call).
    Step Next();

private:
    KeyScript script_;
    std::size_t step_ = 0;        // index into script_.steps
    std::uint32_t played_ = 0;    // repetitions of the current step already played
    std::uint8_t charIndex_ = 0;  // next character of the current key
};

// Writes the screen to the file of a snap; what to do when it cannot is the
// caller's.
using SnapWriter = void (*)(const std::string& path);

class ScriptedBackend final : public Backend {
public:
    // Without a snap writer the snaps are skipped.
    ScriptedBackend(Backend& inner, KeyScript script, SnapWriter snap);

    bool Open(std::string& reason) override { return inner_.Open(reason); }
    void Close() override { inner_.Close(); }
    void Present(const base::Frame& frame, const base::Palette& palette, const base::ChangedRows& changed) override {
        inner_.Present(frame, palette, changed);
    }
    // Writes the snaps that come before the next key character and returns
    // that character, telling the wrapped back end that it was played; once
    // the script is used up, the wrapped back end's read.
    std::uint8_t ReadKey() override;
    void Played(std::uint8_t c) override { inner_.Played(c); }
    void ToneOn(int hertz) override { inner_.ToneOn(hertz); }
    void ToneOff() override { inner_.ToneOff(); }
    void Delay(int milliseconds) override { inner_.Delay(milliseconds); }
    std::uint64_t ClockMilliseconds() const override { return inner_.ClockMilliseconds(); }
    bool WaitsInRealTime() const override { return inner_.WaitsInRealTime(); }
    void Announce(std::string_view json) override { inner_.Announce(json); }

private:
    Backend& inner_;
    ScriptPlayer player_;
    SnapWriter snap_;
    bool playing_ = true;
};

}  // namespace platform
