// The fault trace across the blocks' front face and the bedding-layer table.
#pragma once

#include "model/convention.hpp"
#include "scene/scene.hpp"

namespace model {

// The line y = slope * x + intercept through two points. Points at the same
// height get the first one moved 0.1 down, points at the same x get it moved
// 0.1 right, so that the division never is by zero.
void LineThroughPoints(Real x1, Real y1, Real x2, Real y2, Real& slope, Real& intercept);

// Horizontal run, from (baseX + startDx, baseY), of a line laid at theta
// (degrees, as for ProjectSlip) down to the horizontal from baseX to
// baseX + blockWidth at baseY + depth.
int16 TraceOffsetAtDepth(Real theta, int16 baseX, int16 baseY, int16 depth, int16 startDx, int16 blockWidth);

// Where the blocks stand: the footwall's front top left and the hanging
// wall's rest place (the top end of the fault trace).
struct BlockPlaces {
    int16 footwallX = 0, footwallY = 0;
    int16 hangingWallX = 0, hangingWallY = 0;
};

// The fault trace's run (faultOffset) and the bedding table's entries 1..4
// for the dip's complement, the block size and places, and the footwall's
// outline that follows.
scene::TraceLayout LayoutFaultTrace(Real dipComplement, scene::BlockDimensions dims, BlockPlaces places);

}  // namespace model
