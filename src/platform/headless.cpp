// The headless back end: keys from a key script, a virtual clock, the tones recorded.
#include "platform/headless.hpp"

#include <string>

namespace platform {

bool HeadlessBackend::Open(std::string&) { return true; }

void HeadlessBackend::Close() { ToneOff(); }

std::uint8_t HeadlessBackend::ReadKey() {
    ++presents_;
    StopIfSignalled();
    throw ScriptEnded{};
}

void HeadlessBackend::Played(std::uint8_t) {
    ++presents_;
    StopIfSignalled();
}

// A change of pitch closes the running tone at the same clock time, so the recorded tones never
// overlap.
void HeadlessBackend::ToneOn(int hertz) {
    if (sounding_ && currentHertz_ == hertz) return;  // already sounding at that pitch
    ToneOff();
    // The count goes on past the capacity, and ToneOff uses it to tell whether the current tone
    // has a record.
    if (toneCount_ < kToneCapacity) tones_[toneCount_] = ToneRecord{hertz, now_, -1};
    ++toneCount_;
    currentHertz_ = hertz;
    sounding_ = true;
}

void HeadlessBackend::ToneOff() {
    if (!sounding_) return;
    // A sounding tone means the count is at least 1. At 256 the tone is in slot 255; at 257 it was
    // not stored.
    if (toneCount_ <= kToneCapacity) tones_[toneCount_ - 1].offAt = now_;
    sounding_ = false;
}

void HeadlessBackend::Delay(int milliseconds) {
    ++presents_;
    StopIfSignalled();
    // A zero or negative delay leaves the clock alone, so time never runs backwards.
    if (milliseconds > 0) now_ += milliseconds;
}

std::span<const ToneRecord> HeadlessBackend::Tones() const {
    return std::span<const ToneRecord>(tones_.data(), toneCount_ < kToneCapacity ? toneCount_ : kToneCapacity);
}

}  // namespace platform
