// Runs the whole program on a given back end and returns its exit code.
#pragma once

#include <string>

#include "platform/backend.hpp"
#include "platform/key_script.hpp"
#include "shell/options.hpp"

namespace shell {

// The key script's keys come first, then the back end's own; its snaps write
// the screen as displayed.
int RunProgram(platform::Backend& backend, const Options& options, platform::KeyScript script = {});

// Writes the screen as displayed (the frame through the display palette) as a
// PNG. False with a one-line message.
bool WriteSnap(const std::string& path, std::string& error);

}  // namespace shell
