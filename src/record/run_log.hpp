// The run log that --trace writes, as JSON Lines: the scene state at every wait for a new key
// press, the beeps, the full descriptions shown, the end of the key script and the exit code.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "input/services.hpp"
#include "model/description.hpp"

namespace record::run_log {

// Opens the trace file. False with a one-line message; `inUse` when it is a
// regular file that another run is writing (locked), which is left whole.
bool Open(const std::string& path, std::string& error, bool& inUse);
// Records are gathered and written some 64 KB at a time, and whenever
// Flush is called: before every wait that may take real time, and at every
// end of the run.
void Flush();
// Writes what is gathered and closes it. False when some of the trace could
// not be written, reported on standard error at the first failure; the trace
// stops there.
bool Close();
bool Active();
void Wait(input::Wait wait);
void Beep();
// The lines of a full description as it opens, as drawn.
void Description(const model::Description& description);
// Writes one record of its own, a JSON object given as text.
void Record(std::string_view json);
void KeysEnded();
void Exit(int code);

// Writes the scene state as one JSON object (no newline).
void WriteState(std::FILE* out);

}  // namespace record::run_log
