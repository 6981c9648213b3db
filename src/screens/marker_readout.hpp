// "BED 30/045": the marker bed's readout, left of the dip readout, as dip and
// dip direction in the views' geography (the strike north, the right block
// east); and the words of its direction as the viewer sees it.
#pragma once

#include <array>
#include <string_view>

#include "lang/text.hpp"
#include "scene/marker.hpp"
#include "screens/dip_readout.hpp"

namespace screens {

using MarkerReadout = std::array<char, 16>;

// Where it stands: the dip readout's row, ending two cells before it.
inline constexpr int kMarkerReadoutX = kDipReadoutX - 12 * 8, kMarkerReadoutY = kDipReadoutY;

// The dip direction in the map's geography: the blocks' strike north, or
// `strike` (a mechanism's) where the blocks stand along another.
MarkerReadout FormMarkerReadout(const scene::MarkerSetting& marker, int strike = 0);
void DrawMarkerReadout(const MarkerReadout& readout, int color);

// The way the bed dips, seen from the viewer: "towards you", "towards the
// right block", ... by the nearest eighth of a turn, in the chosen language.
lang::Text MarkerDirectionWords(int dipDirection);

// The setting's two lines at the top left of the drawing viewport: its keys,
// and the bed's attitude in words; drawn in the colour (0 erases).
void DrawMarkerSettingLines(const scene::MarkerSetting& marker, int color);

}  // namespace screens
