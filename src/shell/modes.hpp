// The program's flow: start-up, the main loop with its two interaction
// modes and the quit confirmation, and shut-down.
#pragma once

#include <array>
#include <string_view>

#include "numbers/runtime.hpp"
#include "render/footwall_change.hpp"

namespace shell {

// The depth offsets of the oblique projection for a block height: height / 2.5, rounded.
numbers::int16 DepthOffset(numbers::int16 blockHeight);

// "DIP = 45°": the dip readout of both modes, formed from dipAngle, and
// where it stands (viewport coordinates, 8x8 cells).
using DipReadout = std::array<char, 16>;
void FormDipReadout(DipReadout& readout);
inline constexpr int kDipReadoutX = 550, kDipReadoutY = 30;
// The box its characters can cover.
render::FootwallBox DipReadoutBox();
// The scene's readout drawn there in colour 15.
void DrawDipReadout();
// After a change of block size: the depth offsets and the hanging wall's rest x follow it.
void RecomputeDepth();
// Changes the readout on the screen from `shown` to `now` (both drawn in
// colour 15), erasing and drawing only the characters that differ.
void ChangeDipReadout(const DipReadout& shown, const DipReadout& now);

void StartGraphics(std::string_view graphicsDir);
void SetStartValues();
void StartUp(std::string_view graphicsDir);
// practiceSet: -1 none, else the set that practice starts with (0: ask) before the first dip mode.
void MainLoop(int practiceSet = -1);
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

// The report's place in the drawing viewport.
inline constexpr numbers::int16 kReportX = 20, kReportY = 350;

// Parts of the move mode that practice shares, so that its pictures are the
// move mode's: the shifts of the accumulated movement, the hanging wall
// placed by them, the picture of both blocks (with the labels and arrow when
// showLabels is on), the rake and classes of the movement, and a step of one
// slip amount within its bound (refused with the beep).
void ProjectMovement();
void PlaceHangingWall();
void DrawMovePicture();
void MeasureMovement();
bool StepSlip(numbers::int16& slip, int by);
// + and -: the step of each move by `by` (1 or -1), within 1 to 8; the beep at the limits.
void ChangeStepSize(int by);

// The strike line's angle as the dip mode measures it on entry.
void MeasureStrikeLine();

// Practice: set 1..99999, or 0 to ask for the number. Leaves the scene as it
// was before, and quitRequested set when a quit was confirmed on the way.
void Practice(int set);
// Set by F12 in the dip mode: the main loop runs practice next.
extern bool practiceAsked;

// "End practice ? Y/N" in the quit box; true for Y.
bool ConfirmEndPractice();

}  // namespace shell
