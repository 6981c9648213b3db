// The earthquakes' list of the dip mode: the data file that comes with the
// program, found where the help file is looked for, and a user's own file
// after it (--mechanisms FILE); --earthquake NAME taken from them.
#pragma once

#include <string>

#include "shell/options.hpp"

namespace shell {

// Reads the lists into modes::earthquakes and turns --earthquake into the
// mechanism to start with. False with a one-line message for a user's file
// that cannot be read or has a wrong line, and for a name that matches no
// earthquake, or more than one.
bool PrepareEarthquakes(Options& options, std::string& error);

}  // namespace shell
