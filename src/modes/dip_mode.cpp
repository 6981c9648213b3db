// The dip-setting mode: its keys, the dip readout and the block size.
#include <array>

#include "gfx/graph.hpp"
#include "model/block_geometry.hpp"
#include "model/trace.hpp"
#include "modes/earthquake_list.hpp"
#include "modes/focal.hpp"
#include "modes/modes.hpp"
#include "modes/shared.hpp"
#include "render/blocks.hpp"
#include "render/focal_marks.hpp"
#include "render/footwall_change.hpp"
#include "render/view_panel.hpp"
#include "screens/help.hpp"
#include "screens/marker_readout.hpp"

namespace modes {

using numbers::Checked;

namespace {

// The mode reads the keys of its table, screens::kDipKeys, and no others.
constexpr std::array<byte, 4> dipKeysErase = {keys::F5, keys::F6, keys::Up, keys::Down};
constexpr std::array<byte, 2> dipKeysResize = {keys::F5, keys::F6};
constexpr std::array<byte, 2> dipKeysOpening = {keys::Enter, keys::F10};

constexpr int16 kMinDip = 12, kMaxDip = 110;
// Bounds on the block size: beyond them F5 and F6 are refused with the beep.
constexpr int16 kMaxBlockHeight = 250, kMinBlockHeight = 10;

void ChangeBlockSize(int by) {
    scene.blockWidth = Checked<int16>(scene.blockWidth + by);
    scene.blockHeight = Checked<int16>(scene.blockHeight + by);
}

// The footwall of the dip before erased: the loop draws the new one whole.
void SwapPlanesHere() {
    render::EraseFootwall();
    SwapPlanes();
}

// F4: an earthquake or a typed mechanism; the footwall of the dip before
// erased for the loop to draw the new one.
void TakeFromList() {
    scene_link::Opened(keys::F4);
    model::Mechanism plane{};
    int event = -1;
    if (!ChooseEarthquake(plane, event)) return;
    render::EraseFootwall();
    TakeMechanism(plane, event);
    ShowNote(EarthquakeNote(event, plane));
}

void ActOnDipKey() {
    switch (scene.lastKey) {
        case keys::Up:
            if (scene.dipAngle > kMinDip) scene.dipAngle = Checked<int16>(scene.dipAngle - 1);
            else input::Beep();
            break;
        case keys::Down:
            if (scene.dipAngle < kMaxDip) scene.dipAngle = Checked<int16>(scene.dipAngle + 1);
            else input::Beep();
            break;
        case keys::F1:
            scene.helpPage = 1;
            scene.assigned.helpPage = true;
            scene_link::OpenedHelp();
            screens::ShowHelpPage(input::KeyCase::asTyped);
            break;
        case keys::F10:
            scene.quitRequested = true;
            break;
        case keys::F9:
            CycleViews();
            break;
        case keys::F12:
            practiceAsked = true;
            break;
        case keys::F3:
            SetMarkerBed();
            break;
        case keys::F5:
            if (scene.blockHeight < kMaxBlockHeight) ChangeBlockSize(+1);
            else input::Beep();
            break;
        case keys::F6:
            if (scene.blockHeight > kMinBlockHeight) ChangeBlockSize(-1);
            else input::Beep();
            break;
        case keys::Ins:
            SwapPlanesHere();
            break;
        case keys::F4:
            TakeFromList();
            break;
        default:
            break;
    }
}

// Whether a key that erases the picture is refused with a beep, which shows
// the picture erased.
bool Refused(byte key) {
    switch (key) {
        case keys::Up: return scene.dipAngle <= kMinDip;
        case keys::Down: return scene.dipAngle >= kMaxDip;
        case keys::F5: return scene.blockHeight >= kMaxBlockHeight;
        case keys::F6: return scene.blockHeight <= kMinBlockHeight;
        default: return false;
    }
}

render::FootwallBox ReadoutBox() {
    const screens::ReadoutBox b = screens::DipReadoutBox();
    return {true, b.left, b.top, b.right, b.bottom};
}

}  // namespace

void RecomputeDepth() {
    const scene::BlockDimensions dims = model::BlockSize(scene.blockWidth, scene.blockHeight);
    scene.depthDx = dims.depthDx;
    scene.depthDy = dims.depthDy;
    scene.hangingWallX = Checked<int16>(scene.footwallX + scene.blockWidth);
}

void MeasureStrikeLine() {
    scene.strikeLineAngle = model::StrikeLineAngle(scene.hangingWallX, scene.hangingWallY, scene.Dims());
    scene.assigned.strikeLineAngle = true;
}

void LayOutFaultTrace() {
    scene.Store(model::LayoutFaultTrace(scene.dipComplement, scene.Dims(),
                                        {scene.footwallX, scene.footwallY, scene.hangingWallX, scene.hangingWallY}));
}

void DipSettingMode() {
    gfx::setcolor(15);
    MeasureStrikeLine();
    screens::DrawDipLegend();

    // A key that changes the picture and is not refused leaves the readout
    // on the screen, to be changed where it differs when the new one is
    // drawn: the footwall, erased and drawn in between, never reaches the
    // readout's row.
    screens::DipReadout readout{};
    screens::DipReadout said{};  // the readout as last said: a new one is said
    screens::DipReadout shown{};
    bool kept = false;  // `shown` and the footwall as `drawn` are still on the screen
    render::FootwallDrawn drawn{};
    for (;;) {
        LayOutFaultTrace();
        render::FootwallBox box{};
        if (kept) box = render::TakeOffFootwall(drawn, ReadoutBox());
        readout = screens::FormDipReadout(scene.dipAngle);
        if (kept) {
            screens::ChangeDipReadout(shown, readout);
        } else {
            screens::DrawDipReadout(readout, 15);
        }
        if (scene.marker.on) screens::DrawMarkerReadout(screens::FormMarkerReadout(scene.marker, scene.focal.strike), 15);
        if (readout != said) SayDip();
        said = readout;
        render::DrawChangedFootwall(box, scene.drawColor);
        render::DrawNorthArrow();
        // The plane alone: this mode shows no movement.
        render::DrawViewPanel(scene.showView, scene.dipAngle, 0, 0, render::FrameOfScene(0, 0));

        do {
            DescribeScene(SceneWords::dip);
            scene.lastKey = input::ReadModeKey(input::Wait::dip, false);
            scene.assigned.lastKey = true;
        } while (!screens::Lists(screens::kDipKeys, scene.lastKey));
        // A note stays while the views turn: the panel stands beside it.
        if (scene.lastKey != keys::F9) EraseNote();
        const bool erases = keys::In(dipKeysErase, scene.lastKey);
        kept = erases && !Refused(scene.lastKey);
        if (kept) {
            shown = readout;
        } else {
            screens::DrawDipReadout(readout, 0);
        }
        // A key that is not refused draws the footwall again before any
        // wait: it is taken off then, where the new one differs.
        if (kept) {
            drawn = render::FootwallNow();
        } else if (erases) {
            render::EraseFootwall();
        }
        const int16 dipBefore = scene.dipAngle, sizeBefore = scene.blockHeight;
        if (keys::In(dipKeysOpening, scene.lastKey)) scene_link::Opened(scene.lastKey);
        ActOnDipKey();
        if (scene.lastKey == keys::F1) scene_link::Closed();
        // The list's keys are in the link as they came: F4 once.
        const bool changed = scene.dipAngle != dipBefore || scene.blockHeight != sizeBefore || scene.lastKey == keys::F9;
        if (changed && scene.lastKey != keys::F4) {
            scene_link::Changed(scene.lastKey);
        }
        scene.dipComplement = Real(static_cast<numbers::Ext>(90 - scene.dipAngle));
        if (keys::In(dipKeysResize, scene.lastKey)) RecomputeDepth();
        if (scene.lastKey == keys::Enter || scene.quitRequested || practiceAsked) break;
    }

    screens::DrawDipReadout(readout, 15);
    screens::DrawMoveLegend();
}

}  // namespace modes
