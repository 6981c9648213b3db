// What the modes share: the scene and its number types, the keys, the
// records of the run, and the steps of the move mode that practice takes
// too, so that its pictures are the move mode's.
#pragma once

#include <array>

#include "input/keys.hpp"
#include "input/services.hpp"
#include "numbers/numbers.hpp"
#include "record/run_log.hpp"
#include "record/scene_link.hpp"
#include "render/overlay.hpp"
#include "scene/scene.hpp"
#include "screens/dip_readout.hpp"
#include "screens/key_tables.hpp"
#include "screens/legends.hpp"

namespace modes {

using numbers::byte;
using numbers::int16;
using numbers::Real;
using scene::scene;
namespace keys = input::keys;
namespace run_log = record::run_log;
namespace scene_link = record::scene_link;

// The report's place in the drawing viewport.
inline constexpr int16 kReportX = 20, kReportY = 350;

// The net-slip arrow keeps to the drawing area, and off the corner of the dip
// readout, which the move mode does not redraw (screen coordinates).
inline constexpr int kReadoutBottom = screens::kDrawingTop + screens::kDipReadoutY + 3;  // the 8x8 cells' last row
inline constexpr std::array<render::ScreenBox, 2> kArrowArea = {{
    {screens::kDrawingLeft, screens::kDrawingTop, screens::kDrawingLeft + screens::kDipReadoutX - 1, kReadoutBottom},
    {screens::kDrawingLeft, kReadoutBottom + 1, screens::kDrawingRight, screens::kDrawingBottom},
}};

// The fault trace laid out for the scene's dip, block size and places, and
// stored in it with the footwall's outline.
void LayOutFaultTrace();
// After a change of block size: the depth offsets and the hanging wall's rest x follow it.
void RecomputeDepth();
// The strike line's angle as the dip mode measures it on entry.
void MeasureStrikeLine();

// The shifts of the accumulated movement, the hanging wall placed by them,
// and a step of one slip amount within its bound (refused with the beep).
void ProjectMovement();
void PlaceHangingWall();
bool StepSlip(int16& slip, int by);
// The movement keys of the move mode and of make-it tasks: an arrow steps a
// slip, Home puts the block back at rest (both parts 0) and Backspace
// undoes the last movement key, one level. A key that can change nothing
// there beeps. True when the movement changed; its shifts are projected anew.
bool MovementKey(byte key);
// Nothing left to undo: on entering the move mode or a make-it task.
void ForgetMovement();
// + and -: the step of each move by `by` (1 or -1), within 1 to 8; the beep at the limits.
void ChangeStepSize(int by);

// Tells a listener (base::spoken) the scene in words: the dip, the block
// size, the movement, the step and the switches; and, in short, what of
// it changed since it was last told that the mode shows.
enum class SceneWords : std::uint8_t { dip, move };
void DescribeScene(SceneWords mode);
// Tells a listener the true dip and the side it dips to, in short.
void SayDip();

// F9 in either mode: the views' panel goes on to the next view; switched
// off, its box is blanked for the mode to draw the picture there again.
void CycleViews();

// F3 in the dip-setting mode: the marker bed set, kept, switched off or left
// as it was, the footwall drawn with it.
void SetMarkerBed();

// "End practice ? Y/N" in the quit box; true for Y.
bool ConfirmEndPractice();

}  // namespace modes
