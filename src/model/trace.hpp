// The fault trace across the blocks' front face and the bedding-layer table.
#pragma once

#include "model/convention.hpp"

namespace model {

// The line y = slope * x + intercept through two points. Points at the same
// height get the first one moved 0.1 down, points at the same x get it moved
// 0.1 right, so that the division never is by zero.
void LineThroughPoints(Real x1, Real y1, Real x2, Real y2, Real& slope, Real& intercept);

// Horizontal run, from (baseX + startDx, baseY), of a line laid at theta
// (degrees, as for ProjectSlip) down to the horizontal at baseY + depth.
// Reads the scene's blockWidth.
int16 TraceOffsetAtDepth(Real theta, int16 baseX, int16 baseY, int16 depth, int16 startDx);

// Computes the scene's faultOffset and beddingLayers[1..4] from the current
// dip and block size, then the footwall's outline.
void LayoutFaultTrace();

}  // namespace model
