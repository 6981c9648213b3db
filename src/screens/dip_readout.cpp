// The dip readout: formed from the dip, drawn whole or changed where it differs.
#include "screens/dip_readout.hpp"

#include <cstdio>
#include <string_view>

#include "gfx/graph.hpp"
#include "input/keys.hpp"
#include "lang/text.hpp"
#include "model/dip.hpp"
#include "scene/scene.hpp"

namespace screens {

namespace {

// The 8x8 font, left-justified: character i is the cell 8 i pixels on.
constexpr int kCell = 8;

// The arrows of code page 437, after the degree sign: the side the plane dips towards.
constexpr char kArrowRight = '\x1A', kArrowLeft = '\x1B';

char ArrowOf(model::DipSide side) {
    switch (side) {
        case model::DipSide::vertical: return '\0';
        case model::DipSide::towardsRight: return kArrowRight;
        case model::DipSide::towardsLeft: return kArrowLeft;
    }
    return '\0';
}

}  // namespace

DipReadout FormDipReadout(numbers::int16 dip) {
    DipReadout readout{};
    // TRANSLATORS: %d is the true dip in degrees (up to 90), %c the degree sign; an arrow to the side the plane dips towards follows.
    const int length = std::snprintf(readout.data(), readout.size(), lang::Tr("DIP = %d%c").c_str(), model::TrueDip(dip),
                                     static_cast<char>(input::keys::DegreeSign));
    const char arrow = ArrowOf(model::SideOfDip(dip));
    if (arrow != '\0' && length >= 0 && static_cast<std::size_t>(length) + 1 < readout.size()) {
        readout[static_cast<std::size_t>(length)] = arrow;
    }
    return readout;
}

ReadoutBox DipReadoutBox() {
    return {kDipReadoutX, kDipReadoutY, kDipReadoutX + kCell * static_cast<int>(DipReadout{}.size()) - 1,
            kDipReadoutY + kCell - 1};
}

void DrawDipReadout(const DipReadout& readout, int color) {
    gfx::setcolor(color);
    gfx::outtextxy(kDipReadoutX, kDipReadoutY, readout.data());
}

void DrawDipReadout() { DrawDipReadout(FormDipReadout(scene::scene.dipAngle), 15); }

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

}  // namespace screens
