// The installed back end, and the check for a signal that ends the run.
#include "platform/backend.hpp"

#include <chrono>

#include "platform/signals.hpp"

namespace platform {

namespace {
Backend* installed = nullptr;
}

std::uint64_t Backend::ClockMilliseconds() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void Install(Backend* backend) { installed = backend; }

Backend& Current() {
    if (installed == nullptr) throw std::logic_error("platform::Current: no back end installed");
    return *installed;
}

bool Installed() { return installed != nullptr; }

void StopIfSignalled() {
    const int code = signals::PendingExitCode();
    if (code >= 0) throw CloseRequested{code};
}

}  // namespace platform
