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

void StartGraphics(std::string_view graphicsDir);
void SetStartValues();
void StartUp(std::string_view graphicsDir);
void MainLoop();
void ShutDown();

// Tells a listener (base::spoken) the scene in words: the dip, the block
// size, the movement, the step and the switches.
void DescribeScene();

// F9 in either mode: the views' panel goes on to the next view (off, the
// fault plane, the stereonet, off again); switched off, its box is blanked
// for the mode to draw the picture there again.
void CycleViews();

void DipSettingMode();
void BlockMovingMode();
void ConfirmQuit();

}  // namespace shell
