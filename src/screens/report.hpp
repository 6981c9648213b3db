// The fault report that the move mode shows when Enter measures the rake.
#pragma once

#include "numbers/numbers.hpp"

namespace screens {

// Draws the report of the scene's movement (dipAngle, strikeSlip, dipSlip)
// at (x, y) in colour: three lines 20 pixels apart, or the no-faulting line.
// Drawn again in colour 0 it covers exactly what it drew.
void ShowFaultReport(numbers::int16 x, numbers::int16 y, numbers::byte colour);

}  // namespace screens
