// Runs the whole program on a given back end and returns its exit code.
#pragma once

#include "platform/backend.hpp"
#include "shell/options.hpp"

namespace shell {

int RunProgram(platform::Backend& backend, const Options& options);

}  // namespace shell
