// The one listener of what the screen says.
#include "base/spoken.hpp"

#include <algorithm>
#include <array>

namespace base::spoken {

namespace {
// Null until Listen sets it, and again after Listen(nullptr). Text that arrives meanwhile is
// dropped, not queued for a later listener.
Listener listener = nullptr;
bool utf8 = false;

void Tell(Channel channel, std::string_view text) {
    if (listener != nullptr) listener(channel, text);
}
}  // namespace

void Listen(Listener l) { listener = l; }
bool Listening() { return listener != nullptr; }

void SetUtf8(bool on) { utf8 = on; }
bool Utf8() { return utf8; }

void Say(std::string_view line) { Tell(Channel::said, line); }
void Describe(std::string_view scene) { Tell(Channel::scene, scene); }
void Waiting(std::string_view wait) { Tell(Channel::wait, wait); }
void SayLegend(std::string_view line) { Tell(Channel::legend, line); }
void SayMark(std::string_view line) { Tell(Channel::mark, line); }

void SayBrief(std::string_view topic, std::string_view text) {
    if (listener == nullptr) return;
    std::array<char, 512> packed{};
    // A quarter of the buffer at most, 128 bytes, so a long topic still leaves 383 for the text
    // after the colon.
    const std::size_t t = std::min(topic.size(), packed.size() / 4);
    std::copy_n(topic.begin(), t, packed.begin());
    packed[t] = ':';
    // With the topic "movement", the colon lands at index 8 and up to 503 bytes of text fit; the
    // rest is cut.
    const std::size_t n = std::min(text.size(), packed.size() - t - 1);
    std::copy_n(text.begin(), n, packed.begin() + static_cast<std::ptrdiff_t>(t + 1));
    // The view points into this call's stack buffer, so a listener that keeps the text must copy
    // it before returning.
    listener(Channel::brief, std::string_view(packed.data(), t + 1 + n));
}

}  // namespace base::spoken
