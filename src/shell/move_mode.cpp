// The block-moving mode: moving the right block, measuring the rake and naming the fault.
#include <array>

#include "gfx/layers.hpp"
#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "lang/text.hpp"
#include "model/angles.hpp"
#include "model/classify.hpp"
#include "model/description.hpp"
#include "model/outline.hpp"
#include "model/projection.hpp"
#include "numbers/numbers.hpp"
#include "render/blocks.hpp"
#include "render/overlay.hpp"
#include "render/views.hpp"
#include "screens/help.hpp"
#include "screens/legends.hpp"
#include "screens/report.hpp"
#include "shell/keys.hpp"
#include "shell/modes.hpp"
#include "shell/run_log.hpp"
#include "shell/scene_link.hpp"
#include "shell/state.hpp"

namespace shell {

using numbers::Checked;

namespace {

constexpr std::array<byte, 17> moveKeysAccepted = {keys::Enter, keys::Plus, keys::Minus, keys::F1,   keys::F2,
                                                   keys::F3,    keys::F4,   keys::F7,    keys::F8,   keys::F9,
                                                   keys::F10,   keys::Home, keys::Up,    keys::Left, keys::Right,
                                                   keys::Down,  keys::PgDn};
// The views' panel moves nothing: the picture stays, and is drawn again over it.
constexpr std::array<byte, 3> moveKeysKeepPicture = {keys::Enter, keys::F9, keys::F10};
constexpr std::array<byte, 4> moveKeysOpening = {keys::Enter, keys::F4, keys::F8, keys::F10};
constexpr std::array<byte, 3> moveKeysClosing = {keys::Enter, keys::F1, keys::F8};  // any key closes them
constexpr std::array<byte, 4> moveKeysSwitching = {keys::F2, keys::F3, keys::F7, keys::F9};

constexpr byte kMinStep = 1, kMaxStep = 8;
// Bound on the accumulated movement: a key that would carry it past is refused with the beep.
constexpr int kMaxSlip = 1000;
constexpr byte kReportColor = 14;
constexpr int16 kOverlayColor = 15;

// The net-slip arrow keeps to the drawing area, and off the corner of the dip
// readout, which this mode does not redraw (screen coordinates).
constexpr int kReadoutBottom = screens::kDrawingTop + kDipReadoutY + 3;  // the 8x8 cells' last row
constexpr std::array<render::ScreenBox, 2> kArrowArea = {{
    {screens::kDrawingLeft, screens::kDrawingTop, screens::kDrawingLeft + kDipReadoutX - 1, kReadoutBottom},
    {screens::kDrawingLeft, kReadoutBottom + 1, screens::kDrawingRight, screens::kDrawingBottom},
}};

void ProjectStrike() { model::ProjectSlip(scene.strikeLineAngle, scene.strikeSlip, scene.strikeShiftX, scene.strikeShiftY); }
void ProjectDip() { model::ProjectSlip(scene.dipComplement, scene.dipSlip, scene.dipShiftX, scene.dipShiftY); }

void Classify() {
    model::ClassifyFault(scene.classGeometric, scene.classGenetic);
    scene.assigned.classGeometric = scene.assigned.classGenetic = true;
}

bool WithinBound(int slip) { return slip >= -kMaxSlip && slip <= kMaxSlip; }


// After a box drawn over the full screen: the drawing viewport, two rows
// deeper than the legend leaves it, and the dip readout the box blanked.
void RestoreAfterBox() {
    gfx::setviewport(5, 35, 635, 440, true);
    DrawDipReadout();
}

void ShowHelp() {
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    Classify();
    scene.helpPage = Checked<byte>(scene.classGeometric + 1);
    scene.assigned.helpPage = true;
    scene_link::OpenedHelp();
    input::helpHook(input::KeyCase::upperCased);
    RestoreAfterBox();
}

// The full description of the present movement, in the help box's place.
void ShowDescription() {
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    // The trace keeps the English lines; the box shows the chosen language's.
    run_log::Description(model::DescribeFault(scene.dipAngle, scene.strikeSlip, scene.dipSlip));
    screens::ShowDescription(model::DescribeFault(scene.dipAngle, scene.strikeSlip, scene.dipSlip, lang::Chosen()));
    RestoreAfterBox();
}

void MeasureAndReport() {
    scene.rakeAngle = model::RakeOfNetSlip(scene.strikeSlip, scene.dipSlip);
    if (scene.dipSlip != 0) input::Beep();
    Classify();
    screens::ShowFaultReport(kReportX, kReportY, kReportColor);
    input::WaitForKey(input::Wait::report);
    screens::ShowFaultReport(kReportX, kReportY, 0);
}

// What lies under the hanging wall: the footwall and the left block's name,
// drawn into a layer of their own with every whole picture. An arrow key that
// moves the hanging wall puts the layer back over the wall's footprint, where
// the wall used to be erased and the footwall drawn again.
gfx::Layer underHangingWall;
gfx::ChangedRows arrowPixels;  // where the erased net-slip arrow was

// Both blocks, the footwall first, and the overlay when it is on: the left
// block's name goes under the opaque hanging wall wherever that covers it;
// last the views' panel. The footwall and the name reach the screen through the layer: its written
// pixels are those drawing them on the screen writes.
void DrawPicture() {
    gfx::ClearLayer(underHangingWall);
    gfx::BeginLayer(underHangingWall);
    render::DrawFootwall(scene.drawColor);
    render::DrawLeftBlockName(kOverlayColor);
    gfx::EndLayer();
    gfx::RestoreWritten(underHangingWall, underHangingWall.written);
    render::StampHangingWall(scene.drawColor);
    render::DrawRightBlockName(kOverlayColor);
    render::DrawNetSlipArrow(kOverlayColor, kArrowArea);
    render::DrawViewPanel(scene.showView, scene.dipAngle, scene.strikeSlip, scene.dipSlip);
}

// The picture after an arrow key that moved the hanging wall: the footwall
// and the left name stand as they are, the wall moves over them.
void DrawMovedPicture() {
    render::MoveHangingWall(scene.drawColor, underHangingWall);
    render::DrawRightBlockName(kOverlayColor);
    render::DrawNetSlipArrow(kOverlayColor, kArrowArea);
    render::DrawViewPanel(scene.showView, scene.dipAngle, scene.strikeSlip, scene.dipSlip);
}

// An arrow key whose step keeps the slip within its bound (no beep).
bool MovesHangingWall(byte key) {
    switch (key) {
        case keys::Right: return WithinBound(scene.strikeSlip + scene.stepSize);
        case keys::Left: return WithinBound(scene.strikeSlip - scene.stepSize);
        case keys::Down: return WithinBound(scene.dipSlip + scene.stepSize);
        case keys::Up: return WithinBound(scene.dipSlip - scene.stepSize);
        default: return false;
    }
}

// What erasing the overlay and then drawing the footwall and the left name
// would leave outside the hanging wall, for a hanging wall about to move: the
// arrow is erased as before and the layer put back where it was. The right
// block's name lies inside the hanging wall's silhouette, which moving the
// wall takes care of.
void EraseArrow() {
    arrowPixels.Clear();
    gfx::BeginCapture(arrowPixels);
    render::DrawNetSlipArrow(scene.backColor, kArrowArea);
    gfx::EndCapture();
    gfx::RestoreWritten(underHangingWall, arrowPixels);
}

// Before anything that the overlay depends on changes (and with it the
// hanging wall is erased and the picture drawn again).
void EraseOverlay() {
    render::DrawLeftBlockName(scene.backColor);
    render::DrawRightBlockName(scene.backColor);
    render::DrawNetSlipArrow(scene.backColor, kArrowArea);
}

void ActOnMoveKey() {
    switch (scene.lastKey) {
        case keys::F1:
            ShowHelp();
            break;
        case keys::Plus:
            ChangeStepSize(1);
            break;
        case keys::Minus:
            ChangeStepSize(-1);
            break;
        case keys::F2:
            render::DrawFootwall(scene.backColor);
            scene.showHiddenLines = !scene.showHiddenLines;
            break;
        case keys::F3:
            render::DrawFootwall(scene.backColor);
            scene.showBedding = !scene.showBedding;
            break;
        case keys::F7:
            scene.showLabels = !scene.showLabels;
            break;
        case keys::F8:
            ShowDescription();
            break;
        case keys::F9:
            CycleViews();
            break;
        case keys::Enter:
            MeasureAndReport();
            break;
        case keys::Right:
        case keys::Left:
            if (StepSlip(scene.strikeSlip, scene.lastKey == keys::Right ? scene.stepSize : -scene.stepSize)) ProjectStrike();
            break;
        case keys::Up:
        case keys::Down:
            if (StepSlip(scene.dipSlip, scene.lastKey == keys::Down ? scene.stepSize : -scene.stepSize)) ProjectDip();
            break;
        case keys::F10:
            scene.quitRequested = true;
            break;
        default:  // F4, Home, PgDn: nothing beyond the redraw
            break;
    }
}

}  // namespace

bool StepSlip(int16& slip, int by) {
    const int moved = slip + by;
    if (!WithinBound(moved)) {
        input::Beep();
        return false;
    }
    slip = Checked<int16>(moved);
    return true;
}

void ChangeStepSize(int by) {
    const int step = scene.stepSize + by;
    if (step < kMinStep || step > kMaxStep) return input::Beep();
    scene.stepSize = Checked<byte>(step);
}

void ProjectMovement() {
    ProjectStrike();
    ProjectDip();
}

void PlaceHangingWall() {
    model::ComputeHangingWallOutline(Checked<int16>(scene.hangingWallX + scene.strikeShiftX + scene.dipShiftX),
                                      Checked<int16>(scene.hangingWallY + scene.strikeShiftY + scene.dipShiftY),
                                      scene.Dims(), scene.faultOffset);
}

// Both blocks, the footwall first, and the overlay when it is on: the left
// block's name goes under the opaque hanging wall wherever that covers it.
// Last the views' panel, which covers whatever lies under it.
void DrawMovePicture() {
    render::DrawFootwall(scene.drawColor);
    render::DrawLeftBlockName(kOverlayColor);
    render::DrawHangingWall(scene.drawColor);
    render::DrawRightBlockName(kOverlayColor);
    render::DrawNetSlipArrow(kOverlayColor, kArrowArea);
    render::DrawViewPanel(scene.showView, scene.dipAngle, scene.strikeSlip, scene.dipSlip);
}

void MeasureMovement() {
    scene.rakeAngle = model::RakeOfNetSlip(scene.strikeSlip, scene.dipSlip);
    Classify();
}

void BlockMovingMode() {
    ProjectStrike();
    ProjectDip();
    bool moved = false;  // the last key only moved the hanging wall
    for (;;) {
        PlaceHangingWall();
        if (moved) {
            DrawMovedPicture();
        } else {
            DrawPicture();
        }

        do {
            DescribeScene();
            scene.lastKey = ReadModeKey(input::Wait::move, true);
            scene.assigned.lastKey = true;
        } while (!keys::In(moveKeysAccepted, scene.lastKey));

        moved = MovesHangingWall(scene.lastKey);
        if (moved) {
            EraseArrow();
        } else if (!keys::In(moveKeysKeepPicture, scene.lastKey)) {
            EraseOverlay();
            render::DrawHangingWall(scene.backColor);
        }
        const int16 strikeBefore = scene.strikeSlip, dipBefore = scene.dipSlip;
        const byte stepBefore = scene.stepSize;
        if (keys::In(moveKeysOpening, scene.lastKey)) scene_link::Opened(scene.lastKey);
        ActOnMoveKey();
        if (keys::In(moveKeysClosing, scene.lastKey)) scene_link::Closed();
        if (keys::In(moveKeysSwitching, scene.lastKey) || scene.strikeSlip != strikeBefore ||
            scene.dipSlip != dipBefore || scene.stepSize != stepBefore) {
            scene_link::Changed(scene.lastKey);
        }
        if (scene.quitRequested || scene.lastKey == keys::F4) return;
    }
}

}  // namespace shell
