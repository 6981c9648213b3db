// The program's flow: start-up, the main loop with its two interaction
// modes and the quit confirmation, and shut-down.
#pragma once

#include <string_view>

namespace shell {

void StartGraphics(std::string_view graphicsDir);
void SetStartValues();
void StartUp(std::string_view graphicsDir);
void MainLoop();
void ShutDown();

void DipSettingMode();
void BlockMovingMode();
void ConfirmQuit();

}  // namespace shell
