// The dip-setting mode: its keys, the dip readout and the block size.
#include <array>
#include <cstdio>
#include <string_view>

#include "base/spoken.hpp"
#include "gfx/graph.hpp"
#include "lang/text.hpp"
#include "input/services.hpp"
#include "model/angles.hpp"
#include "model/trace.hpp"
#include "numbers/numbers.hpp"
#include "render/blocks.hpp"
#include "render/footwall_change.hpp"
#include "render/views.hpp"
#include "screens/legends.hpp"
#include "shell/keys.hpp"
#include "shell/modes.hpp"
#include "shell/scene_link.hpp"
#include "shell/state.hpp"

namespace shell {

using numbers::Checked;
using numbers::Ext;

namespace {

constexpr std::array<byte, 6> dipKeysErase = {keys::F5, keys::F6, keys::Up, keys::Left, keys::Right, keys::Down};
constexpr std::array<byte, 4> dipKeysResize = {keys::F5, keys::F6, keys::Left, keys::Right};
constexpr std::array<byte, 2> dipKeysOpening = {keys::Enter, keys::F10};

constexpr int16 kMinDip = 12, kMaxDip = 110;
// Bounds on the block size: beyond them F5 and F6 are refused with the beep.
constexpr int16 kMaxBlockHeight = 250, kMinBlockHeight = 10;

void ChangeBlockSize(int by) {
    scene.blockWidth = Checked<int16>(scene.blockWidth + by);
    scene.blockHeight = Checked<int16>(scene.blockHeight + by);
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
            input::helpHook(input::KeyCase::asTyped);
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
        case keys::F5:
            if (scene.blockHeight < kMaxBlockHeight) ChangeBlockSize(+1);
            else input::Beep();
            break;
        case keys::F6:
            if (scene.blockHeight > kMinBlockHeight) ChangeBlockSize(-1);
            else input::Beep();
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

// The 8x8 font, left-justified: character i is the cell 8 i pixels on.
constexpr int kCell = 8;

}  // namespace

void RecomputeDepth() {
    scene.depthDx = DepthOffset(scene.blockHeight);
    scene.depthDy = scene.depthDx;
    scene.hangingWallX = Checked<int16>(scene.footwallX + scene.blockWidth);
}

void DrawDipReadout() {
    DipReadout readout{};
    FormDipReadout(readout);
    gfx::setcolor(15);
    gfx::outtextxy(kDipReadoutX, kDipReadoutY, readout.data());
}

render::FootwallBox DipReadoutBox() {
    return {true, kDipReadoutX, kDipReadoutY, kDipReadoutX + kCell * static_cast<int>(DipReadout{}.size()) - 1,
            kDipReadoutY + kCell - 1};
}

void ChangeDipReadout(const DipReadout& shown, const DipReadout& now) {
    for (std::size_t i = 0; i < now.size() && (shown[i] != '\0' || now[i] != '\0'); ++i) {
        if (shown[i] == now[i]) continue;
        const int x = kDipReadoutX + kCell * static_cast<int>(i);
        if (shown[i] != '\0') {
            gfx::setcolor(0);
            gfx::outtextxy(x, kDipReadoutY, std::string_view(&shown[i], 1));
        }
        if (now[i] != '\0') {
            gfx::setcolor(15);
            gfx::outtextxy(x, kDipReadoutY, std::string_view(&now[i], 1));
        }
    }
    gfx::setcolor(15);
}

void FormDipReadout(DipReadout& readout) {
    // TRANSLATORS: %d is the dip in degrees (up to 3 digits), %c the degree sign.
    std::snprintf(readout.data(), readout.size(), lang::Tr("DIP = %d%c").c_str(), scene.dipAngle, static_cast<char>(keys::DegreeSign));
}


void MeasureStrikeLine() {
    const Ext x1 = Checked<int16>(scene.hangingWallX + scene.blockWidth);
    const Ext y1 = scene.hangingWallY;
    const Ext x2 = Checked<int16>(scene.hangingWallX + scene.blockWidth + scene.depthDx);
    const Ext y2 = Checked<int16>(scene.hangingWallY - scene.depthDy);
    scene.strikeLineAngle =
        Real(static_cast<Ext>(Checked<int16>(model::MeasureAngle(Real(x1), Real(y1), Real(x2), Real(y2)) + 90)));
    scene.assigned.strikeLineAngle = true;
}

void DipSettingMode() {
    gfx::setcolor(15);
    MeasureStrikeLine();
    screens::DrawDipLegend();

    // A key that changes the picture and is not refused leaves the readout
    // on the screen, to be changed where it differs when the new one is
    // drawn: the footwall, erased and drawn in between, never reaches the
    // readout's row.
    DipReadout readout{};
    DipReadout said{};  // the readout as last said: a new one is said
    DipReadout shown{};
    bool kept = false;  // `shown` and the footwall as `drawn` are still on the screen
    render::FootwallDrawn drawn{};
    for (;;) {
        model::LayoutFaultTrace();
        render::FootwallBox box{};
        if (kept) box = render::TakeOffFootwall(drawn, DipReadoutBox());
        FormDipReadout(readout);
        if (kept) {
            ChangeDipReadout(shown, readout);
        } else {
            gfx::setcolor(15);
            gfx::outtextxy(kDipReadoutX, kDipReadoutY, readout.data());
        }
        if (readout != said) base::spoken::Say(readout.data());
        said = readout;
        render::DrawChangedFootwall(box, scene.drawColor);
        // The plane alone: this mode shows no movement.
        render::DrawViewPanel(scene.showView, scene.dipAngle, 0, 0);

        DescribeScene();
        scene.lastKey = ReadModeKey(input::Wait::dip, false);
        scene.assigned.lastKey = true;
        const bool erases = keys::In(dipKeysErase, scene.lastKey);
        kept = erases && !Refused(scene.lastKey);
        if (kept) {
            shown = readout;
        } else {
            gfx::setcolor(0);
            gfx::outtextxy(kDipReadoutX, kDipReadoutY, readout.data());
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
        if (scene.dipAngle != dipBefore || scene.blockHeight != sizeBefore || scene.lastKey == keys::F9) {
            scene_link::Changed(scene.lastKey);
        }
        scene.dipComplement = Real(static_cast<Ext>(90 - scene.dipAngle));
        if (keys::In(dipKeysResize, scene.lastKey)) RecomputeDepth();
        if (scene.lastKey == keys::Enter || scene.quitRequested || practiceAsked) break;
    }

    gfx::setcolor(15);
    gfx::outtextxy(kDipReadoutX, kDipReadoutY, readout.data());
    screens::DrawMoveLegend();
}

}  // namespace shell
