// The JSON Lines trace of a run: the scene state at every wait for a new key
// press, the beeps, the end of the key script and the exit code.
#pragma once

#include <cstdio>

#include "input/services.hpp"

namespace shell::trace {

// Starts writing to the given file (already open); nullptr stops tracing.
void Start(std::FILE* file);
bool Active();
void Wait(input::Wait wait);
void Beep();
void KeysEnded();
void Exit(int code);

// Writes the scene state as one JSON object (no newline).
void WriteState(std::FILE* out);

}  // namespace shell::trace
