// Angles of the fault model: a segment's inclination on the screen picture,
// and the rake of net slip in the fault plane.
#pragma once

#include "model/convention.hpp"

namespace model {

// Inclination of the line through two points in whole degrees, 0..180,
// counter-clockwise on the screen from the rightward horizontal.
int16 MeasureAngle(Real x1, Real y1, Real x2, Real y2);

// The rake of net slip in whole degrees, 0..90: the angle in the fault plane
// between the strike and the net slip, whose parts along the strike and
// along the dip are the two amounts. 0 without any dip slip (and without any
// movement), 90 without any strike slip, and 1..89 when both are there.
int16 RakeOfNetSlip(int16 strikeSlip, int16 dipSlip);

}  // namespace model
