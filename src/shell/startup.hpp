// The program's flow: start-up, the main loop between the modes, and shut-down.
#pragma once

#include <string_view>

namespace shell {

// The services, the help file and graphics mode, the scene's start values,
// the title screen and the main frame.
void StartUp(std::string_view graphicsDir);
// practiceSet: -1 none, else the set that practice starts with (0: ask) before the first dip mode.
void MainLoop(int practiceSet = -1, bool practiceMarker = false, bool ballSet = false);
void ShutDown();

}  // namespace shell
