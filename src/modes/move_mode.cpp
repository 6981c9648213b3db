// The block-moving mode: moving the right block, measuring the rake and naming the fault.
#include <array>

#include "gfx/graph.hpp"
#include "lang/text.hpp"
#include "model/angles.hpp"
#include "model/block_geometry.hpp"
#include "model/classify.hpp"
#include "model/description.hpp"
#include "model/projection.hpp"
#include "modes/focal.hpp"
#include "modes/modes.hpp"
#include "modes/shared.hpp"
#include "render/blocks.hpp"
#include "render/focal_marks.hpp"
#include "render/move_picture.hpp"
#include "screens/help.hpp"
#include "screens/report.hpp"

namespace modes {

using numbers::Checked;

namespace {

// The mode reads the keys of its table, screens::kMoveKeys, and no others.
// The views' panel moves nothing: the picture stays, and is drawn again over it.
constexpr std::array<byte, 3> moveKeysKeepPicture = {keys::Enter, keys::F9, keys::F10};
constexpr std::array<byte, 4> moveKeysOpening = {keys::Enter, keys::F4, keys::F8, keys::F10};
constexpr std::array<byte, 3> moveKeysClosing = {keys::Enter, keys::F1, keys::F8};  // any key closes them
constexpr std::array<byte, 4> moveKeysSwitching = {keys::F2, keys::F3, keys::F7, keys::F9};

constexpr byte kMinStep = 1, kMaxStep = 8;
constexpr byte kReportColor = 14;

// The movement before the last movement key, for Backspace.
struct Movement {
    int16 strikeSlip = 0, dipSlip = 0;
};
Movement undoTo{};
bool canUndo = false;

void ProjectStrike() { model::ProjectSlip(scene.strikeLineAngle, scene.strikeSlip, scene.strikeShiftX, scene.strikeShiftY); }
void ProjectDip() { model::ProjectSlip(scene.dipComplement, scene.dipSlip, scene.dipShiftX, scene.dipShiftY); }

void Classify() { scene.Store(model::ClassifyFault(scene.dipAngle, scene.strikeSlip, scene.dipSlip)); }


// After a box drawn over the full screen: the drawing viewport, two rows
// deeper than the legend leaves it, and the dip readout the box blanked.
void RestoreAfterBox() {
    gfx::setviewport(5, 35, 635, 440, true);
    screens::DrawDipReadout();
}

void ShowHelp() {
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    Classify();
    scene.helpPage = Checked<byte>(scene.classGeometric + 1);
    scene.assigned.helpPage = true;
    scene_link::OpenedHelp();
    screens::ShowHelpPage(input::KeyCase::upperCased);
    RestoreAfterBox();
}

// The full description of the present movement, in the help box's place.
void ShowDescription() {
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    // The trace keeps the English lines; the box shows the chosen language's.
    const scene::MarkerSetting marker = scene.marker.on ? scene.marker : scene::MarkerSetting{};
    model::FocalFrame frame{};
    const model::FocalFrame* focal = FocalFrameOfScene(frame);
    run_log::Description(
        model::DescribeFault(scene.dipAngle, scene.strikeSlip, scene.dipSlip, lang::Language::en, marker, focal));
    screens::ShowDescription(
        model::DescribeFault(scene.dipAngle, scene.strikeSlip, scene.dipSlip, lang::Chosen(), marker, focal));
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

// A movement key that will move the block (no beep).
bool MovesHangingWall(byte key) {
    switch (key) {
        case keys::Right: return model::WithinBound(scene.strikeSlip + scene.stepSize);
        case keys::Left: return model::WithinBound(scene.strikeSlip - scene.stepSize);
        case keys::Down: return model::WithinBound(scene.dipSlip + scene.stepSize);
        case keys::Up: return model::WithinBound(scene.dipSlip - scene.stepSize);
        case keys::Home: return scene.strikeSlip != 0 || scene.dipSlip != 0;
        case keys::Backspace: return canUndo;
        default: return false;
    }
}

// Home: both parts 0, as if moved there; the beep when they are already.
bool MoveToRest() {
    if (scene.strikeSlip == 0 && scene.dipSlip == 0) {
        input::Beep();
        return false;
    }
    scene.strikeSlip = 0;
    scene.dipSlip = 0;
    return true;
}

// Backspace: the movement before the last movement key; the beep when there is none.
bool UndoMovement() {
    if (!canUndo) {
        input::Beep();
        return false;
    }
    scene.strikeSlip = undoTo.strikeSlip;
    scene.dipSlip = undoTo.dipSlip;
    canUndo = false;
    return true;
}

// Ins: the blocks drawn anew for the other nodal plane, as after a return
// from setting the dip (the hanging wall is erased already).
void SwapPlanesHere() {
    render::DrawFootwall(scene.backColor);
    const screens::DipReadout before = screens::FormDipReadout(scene.dipAngle);
    if (!SwapPlanes()) return;
    screens::ChangeDipReadout(before, screens::FormDipReadout(scene.dipAngle));
    MeasureStrikeLine();
    LayOutFaultTrace();
    ProjectMovement();
    ForgetMovement();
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
        case keys::Up:
        case keys::Down:
        case keys::Home:
        case keys::Backspace:
            MovementKey(scene.lastKey);
            break;
        case keys::F10:
            scene.quitRequested = true;
            break;
        case keys::Ins:
            SwapPlanesHere();
            break;
        default:  // F4: nothing beyond the redraw
            break;
    }
}

}  // namespace

bool StepSlip(int16& slip, int by) {
    const int moved = slip + by;
    if (!model::WithinBound(moved)) {
        input::Beep();
        return false;
    }
    slip = Checked<int16>(moved);
    return true;
}

bool MovementKey(byte key) {
    const Movement before{scene.strikeSlip, scene.dipSlip};
    bool changed = false;
    switch (key) {
        case keys::Right:
        case keys::Left:
            changed = StepSlip(scene.strikeSlip, key == keys::Right ? scene.stepSize : -scene.stepSize);
            break;
        case keys::Up:
        case keys::Down:
            changed = StepSlip(scene.dipSlip, key == keys::Down ? scene.stepSize : -scene.stepSize);
            break;
        case keys::Home:
            changed = MoveToRest();
            break;
        case keys::Backspace:
            if (!UndoMovement()) return false;
            ProjectMovement();
            return true;
        default:
            return false;
    }
    if (!changed) return false;
    undoTo = before;
    canUndo = true;
    ProjectMovement();
    return true;
}

void ForgetMovement() { canUndo = false; }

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
    const model::Shifts shifts{scene.strikeShiftX, scene.strikeShiftY, scene.dipShiftX, scene.dipShiftY};
    scene.StoreHangingWall(
        model::PlacedHangingWall(scene.hangingWallX, scene.hangingWallY, shifts, scene.Dims(), scene.faultOffset));
}

void MeasureMovement() {
    scene.rakeAngle = model::RakeOfNetSlip(scene.strikeSlip, scene.dipSlip);
    Classify();
}

void BlockMovingMode() {
    ProjectStrike();
    ProjectDip();
    ForgetMovement();
    bool moved = false;  // the last key only moved the hanging wall
    for (;;) {
        PlaceHangingWall();
        if (moved) {
            render::MoveHangingWallPicture(kArrowArea);
        } else {
            render::DrawLayeredMovePicture(kArrowArea);
        }

        do {
            DescribeScene(SceneWords::move);
            scene.lastKey = input::ReadModeKey(input::Wait::move, true);
            scene.assigned.lastKey = true;
        } while (!screens::Lists(screens::kMoveKeys, scene.lastKey));

        // A note stays while the views turn: the panel stands beside it.
        if (scene.lastKey != keys::F9) EraseNote();
        moved = MovesHangingWall(scene.lastKey);
        if (moved) {
            render::EraseArrowOverLayer(kArrowArea);
        } else if (!keys::In(moveKeysKeepPicture, scene.lastKey)) {
            render::EraseOverlay(kArrowArea);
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

}  // namespace modes
