// Turning an amount of movement along a screen direction into pixel offsets.
#pragma once

#include "model/convention.hpp"

namespace model {

// angle in degrees, counted from straight down (+y) towards the right (+x):
// xPart := amount * sin(angle), yPart := amount * cos(angle), each rounded to
// nearest. The angle in radians is held as a Real before sine and cosine.
void ProjectSlip(Real angle, int16 amount, int16& xPart, int16& yPart);

}  // namespace model
