// SIGINT, SIGTERM and SIGHUP noted by the handler, for the back ends to end the run cleanly.
#include "platform/signals.hpp"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Under node the program runs on a worker thread, and the main thread notes
// the signals in shared memory (Module.hostSignals: the signal noted, and
// whether the program catches them); elsewhere there is no such note.
EM_JS(int, fb_host_signal, (), {
    const note = Module['hostSignals'];
    return note ? Atomics.load(note, 0) : 0;
});
EM_JS(void, fb_host_catching, (int on), {
    const note = Module['hostSignals'];
    if (!note) return;
    if (on) Atomics.store(note, 0, 0);
    Atomics.store(note, 1, on);
});
#else
namespace {
int fb_host_signal() { return 0; }
void fb_host_catching(int) {}
}  // namespace
#endif

namespace platform::signals {

namespace {

constexpr std::array<int, 3> kEndSignals = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t pending = 0;
volatile sig_atomic_t wakeFd = -1;
std::array<struct sigaction, kEndSignals.size()> previous{};
struct sigaction previousPipe {};
bool caught = false;

void OnSignal(int number) {
    if (pending == 0) pending = number;
    const int fd = wakeFd;
    if (fd >= 0) {
        const int savedErrno = errno;
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
        errno = savedErrno;
    }
}

}  // namespace

void Catch() {
    pending = 0;
    if (caught) return;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (const int number : kEndSignals) sigaddset(&action.sa_mask, number);
    action.sa_flags = 0;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &action, &previous[i]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previousPipe);
    caught = true;
    fb_host_catching(1);
}

void Release() {
    if (!caught) return;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &previous[i], nullptr);
    sigaction(SIGPIPE, &previousPipe, nullptr);
    fb_host_catching(0);
    caught = false;
    pending = 0;  // a signal of this run is not one of the next
}

int Pending() {
    if (pending == 0 && caught) pending = fb_host_signal();
    return pending;
}

int PendingExitCode() {
    const int number = Pending();
    return number == 0 ? -1 : 128 + number;
}

void SetWakeDescriptor(int fd) { wakeFd = fd; }

}  // namespace platform::signals
