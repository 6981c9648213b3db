// Measuring angles on the screen picture: a segment's inclination and the raw
// rake of the hanging wall's net shift.
#pragma once

#include "model/convention.hpp"

namespace model {

// Inclination of the line through two points in whole degrees, 0..180,
// counter-clockwise on the screen from the rightward horizontal.
int16 MeasureAngle(Real x1, Real y1, Real x2, Real y2);

// The raw rake of the shift from (x1, y1) to (x2, y2): 45 along the receding
// edges, 135 along the fault trace (dips below 90). Reads the scene's dipSlip
// and dipAngle; beeps once when dipSlip is not 0.
int16 MeasureRake(Real x1, Real y1, Real x2, Real y2);

// The rake shown to the user, 0..90, from a raw rake: |r - 45|, folded above 90.
int16 FoldRake(int16 rawRake);

}  // namespace model
