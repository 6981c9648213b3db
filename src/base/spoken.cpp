// The one listener of what the screen says.
#include "base/spoken.hpp"

namespace base::spoken {

namespace {
Listener listener = nullptr;
// Only stored here: Tell passes the bytes on unconverted, whichever encoding this flag names.
bool utf8 = false;

void Tell(Channel channel, std::string_view text) {
    // With no listener the text is dropped, not queued, so one set later hears nothing from
    // before.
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

}  // namespace base::spoken
