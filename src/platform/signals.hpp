// SIGINT, SIGTERM and SIGHUP end a run the way closing the window does: the
// handler only notes the signal, and the back ends act on it at their next
// key read, wait or script step, so that the trace is finished and the
// screenshot written. SIGPIPE is ignored while they are caught: a closed
// trace pipe then shows as a write error instead of ending the program.
#pragma once

namespace platform::signals {

// Installs the handlers (without SA_RESTART, so that a blocked read returns)
// and forgets any signal noted before.
void Catch();
// Puts back the handlers that were there before Catch and forgets the signal.
void Release();

// The first signal noted since Catch, 0 for none.
int Pending();
// The exit code of that signal (128 + its number), or -1 when none came.
int PendingExitCode();

// A descriptor the handler writes one byte to, to wake a waiting back end;
// -1 for none. It must be non-blocking.
void SetWakeDescriptor(int fd);

}  // namespace platform::signals
