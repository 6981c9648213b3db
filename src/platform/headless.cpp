#include "platform/headless.hpp"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/png.hpp"

namespace platform {

HeadlessBackend::HeadlessBackend(KeyScript script) : player_(std::move(script)) {}

bool HeadlessBackend::Open(std::string&) { return true; }

void HeadlessBackend::Close() { ToneOff(); }

void HeadlessBackend::Present() { ++presents_; }

std::uint8_t HeadlessBackend::ReadKey() {
    Present();
    StopIfSignalled();
    if (const auto key = player_.NextKey()) return *key;
    throw ScriptEnded{};
}

void HeadlessBackend::ToneOn(int hertz) {
    if (sounding_ && currentHertz_ == hertz) return;  // already sounding at that pitch
    ToneOff();
    if (toneCount_ < kToneCapacity) tones_[toneCount_] = ToneRecord{hertz, now_, -1};
    ++toneCount_;
    currentHertz_ = hertz;
    sounding_ = true;
}

void HeadlessBackend::ToneOff() {
    if (!sounding_) return;
    if (toneCount_ <= kToneCapacity) tones_[toneCount_ - 1].offAt = now_;
    sounding_ = false;
}

void HeadlessBackend::Delay(int milliseconds) {
    Present();
    StopIfSignalled();
    if (milliseconds > 0) now_ += milliseconds;
}

std::span<const ToneRecord> HeadlessBackend::Tones() const {
    return std::span<const ToneRecord>(tones_.data(), toneCount_ < kToneCapacity ? toneCount_ : kToneCapacity);
}

}  // namespace platform
