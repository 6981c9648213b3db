// "DIP = 45°→": the dip readout of both modes, at the top right of the
// drawing viewport: the true dip and an arrow to the block the plane dips
// towards ("DIP = 78°←" for the set value 102, "DIP = 90°" for a vertical plane).
#pragma once

#include <array>

#include "numbers/runtime.hpp"

namespace screens {

using DipReadout = std::array<char, 16>;

// Where it stands (viewport coordinates, 8x8 cells, left-justified).
inline constexpr int kDipReadoutX = 550, kDipReadoutY = 30;

// The readout of a set dip (12..110), in the chosen language.
DipReadout FormDipReadout(numbers::int16 dip);

// The box its characters can cover (viewport coordinates).
struct ReadoutBox {
    int left, top, right, bottom;
};
ReadoutBox DipReadoutBox();

// The readout drawn in its place in the colour.
void DrawDipReadout(const DipReadout& readout, int color);
// The scene's dip drawn there in colour 15.
void DrawDipReadout();

// Changes the readout on the screen from `shown` to `now` (both drawn in
// colour 15), erasing and drawing only the characters that differ.
void ChangeDipReadout(const DipReadout& shown, const DipReadout& now);

}  // namespace screens
