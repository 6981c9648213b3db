// The installed back end, and the check for a signal that ends the run.
#include "platform/backend.hpp"

#include "platform/signals.hpp"

namespace platform {

namespace {
Backend* installed = nullptr;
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
