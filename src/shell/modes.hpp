// The program's flow: start-up, the main loop with its two interaction
// modes and the quit confirmation, and shut-down.
#pragma once

#include <array>
#include <string_view>

#include "numbers/runtime.hpp"

namespace shell {

// The depth offsets of the oblique projection for a block height: height / 2.5, rounded.
numbers::int16 DepthOffset(numbers::int16 blockHeight);

// "DIP = 45°": the dip readout of both modes, formed from dipAngle.
using DipReadout = std::array<char, 16>;
void FormDipReadout(DipReadout& readout);
// Changes the readout on the screen from `shown` to `now` (both drawn in
// colour 15), erasing and drawing only the characters that differ.
void ChangeDipReadout(const DipReadout& shown, const DipReadout& now);

void StartGraphics(std::string_view graphicsDir);
void SetStartValues();
void StartUp(std::string_view graphicsDir);
void MainLoop();
void ShutDown();

// Tells a listener (base::spoken) the scene in words: the dip, the block
// size, the movement, the step and the switches.
void DescribeScene();

void DipSettingMode();
void BlockMovingMode();
void ConfirmQuit();

}  // namespace shell
