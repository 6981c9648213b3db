// The headless back end: no window, no sound device, no SDL, and no keys of
// its own (the script player in front of it has them; a read here ends the
// run). Time runs on a virtual clock (a delay takes no real time but moves the
// clock on), and the tones are recorded for inspection.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/backend.hpp"

namespace platform {

// One tone, on the virtual clock in milliseconds.
struct ToneRecord {
    int hertz = 0;
    std::int64_t onAt = 0;
    std::int64_t offAt = -1;  // -1 while the tone still sounds
};

class HeadlessBackend final : public Backend {
public:
    static constexpr std::size_t kToneCapacity = 256;  // tones kept; later ones are only counted

    bool Open(std::string& reason) override;  // always succeeds
    void Close() override;
    void Present(const base::Frame&, const base::Palette&, const base::ChangedRows&) override {}
    // Shows the picture, then raises ScriptEnded: no key is left.
    std::uint8_t ReadKey() override;
    void Played(std::uint8_t c) override;  // shows the picture
    void ToneOn(int hertz) override;
    void ToneOff() override;
    void Delay(int milliseconds) override;

    std::int64_t Now() const { return now_; }  // virtual milliseconds since construction
    std::uint64_t ClockMilliseconds() const override { return static_cast<std::uint64_t>(now_); }
    bool WaitsInRealTime() const override { return false; }
    int Presents() const { return presents_; }  // the waits that showed the picture
    std::span<const ToneRecord> Tones() const;  // the first kToneCapacity tones, in order
    std::size_t ToneCount() const { return toneCount_; }
    bool Sounding() const { return sounding_; }

private:
    std::int64_t now_ = 0;
    int presents_ = 0;
    std::array<ToneRecord, kToneCapacity> tones_{};
    std::size_t toneCount_ = 0;
    bool sounding_ = false;
    int currentHertz_ = 0;
};

}  // namespace platform
