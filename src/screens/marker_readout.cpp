// The marker bed's readout and the lines of its setting.
#include "screens/marker_readout.hpp"

#include <cstdio>

#include "gfx/graph.hpp"
#include "input/keys.hpp"
#include "lang/text.hpp"

namespace screens {

namespace {

constexpr int kSettingX = 8, kSettingRow = 10, kSettingRowStep = 12;

}  // namespace

MarkerReadout FormMarkerReadout(const scene::MarkerSetting& marker, int strike) {
    MarkerReadout readout{};
    // TRANSLATORS: the marker bed's attitude as dip/dip direction, "BED 30/045": keep the numbers' form.
    std::snprintf(readout.data(), readout.size(), lang::Tr("BED %02d/%03d").c_str(), marker.dip,
                  ((marker.dipDirection + strike) % 360 + 360) % 360);
    return readout;
}

void DrawMarkerReadout(const MarkerReadout& readout, int color) {
    gfx::setcolor(color);
    gfx::outtextxy(kMarkerReadoutX, kMarkerReadoutY, readout.data());
}

lang::Text MarkerDirectionWords(int dipDirection) {
    switch ((((dipDirection + 22) / 45) % 8 + 8) % 8) {
        case 0: return lang::Tr("away from you");
        case 1: return lang::Tr("away and to the right");
        case 2: return lang::Tr("towards the right block");
        case 3: return lang::Tr("towards you and to the right");
        case 4: return lang::Tr("towards you");
        case 5: return lang::Tr("towards you and to the left");
        case 6: return lang::Tr("towards the left block");
        default: return lang::Tr("away and to the left");
    }
}

void DrawMarkerSettingLines(const scene::MarkerSetting& marker, int color) {
    gfx::setcolor(color);
    // TRANSLATORS: the marker bed's setting keys; arrows are characters 27 26 (left, right) and 24 25 (up, down).
    gfx::outtextxy(kSettingX, kSettingRow, lang::Tr("MARKER BED: \x1B\x1A turn  \x18\x19 dip  <\xC4\xD9 keep  Del off  Esc back"));
    std::array<char, 96> line{};
    // TRANSLATORS: %d the bed's dip, %c the degree sign, %s the way it dips ("towards you").
    std::snprintf(line.data(), line.size(), lang::Tr("dips %d%c %s").c_str(), marker.dip,
                  static_cast<char>(input::keys::DegreeSign), marker.dip == 0 ? lang::Tr("(level)").c_str()
                                                                              : MarkerDirectionWords(marker.dipDirection).c_str());
    gfx::outtextxy(kSettingX, kSettingRow + kSettingRowStep, line.data());
}

}  // namespace screens
