// The fault trace across the blocks' front face, and the bedding-layer table.
#include "model/trace.hpp"

#include "model/outline.hpp"
#include "model/projection.hpp"
#include "scene/scene.hpp"

namespace model {

namespace {

constexpr int kBeddingBoundaries = 4;

int16 Sum(int16 a, int16 b) { return Checked<int16>(a + b); }

}  // namespace

void LineThroughPoints(Real x1, Real y1, Real x2, Real y2, Real& slope, Real& intercept) {
    Real t = y2 - y1;
    if (t == 0) y1 = y1 + kOneTenth;
    t = x2 - x1;
    if (t == 0) {
        x1 = x1 + kOneTenth;
        t = x2 - x1;
    }
    slope = (y2 - y1) / t;
    intercept = (y1 * x2 - x1 * y2) / t;
}

int16 TraceOffsetAtDepth(Real theta, int16 baseX, int16 baseY, int16 depth, int16 startDx) {
    const int16 px = Sum(baseX, startDx);
    const int16 py = baseY;
    int16 sx = 0;
    int16 sy = 0;
    ProjectSlip(theta, depth, sx, sy);
    const int16 qx = Sum(px, sx);
    const int16 qy = Sum(py, sy);

    Real m1, c1, m2, c2;
    LineThroughPoints(px, py, qx, qy, m1, c1);
    const int16 level = Sum(baseY, depth);
    LineThroughPoints(baseX, level, Sum(baseX, scene::scene.blockWidth), level, m2, c2);

    Real d = m1 - m2;
    if (d == 0) d = OneHundredth();
    const Real x = (c2 - c1) / d;
    return Checked<int16>(RoundToInt16(x) - px);
}

void LayoutFaultTrace() {
    auto& s = scene::scene;
    s.faultOffset = TraceOffsetAtDepth(s.dipComplement, s.hangingWallX, s.hangingWallY, s.blockHeight, s.blockWidth);
    s.assigned.faultOffset = true;

    const int16 step = RoundToInt16(s.blockHeight / kThree);
    int16 d = 0;
    for (int i = 1; i <= kBeddingBoundaries; ++i) {
        scene::BeddingLayer& layer = s.beddingLayers[i];
        layer.depth = d;
        layer.anchorX = Sum(s.hangingWallX, s.blockWidth);
        layer.traceOffset = TraceOffsetAtDepth(s.dipComplement, s.hangingWallX, s.hangingWallY, layer.depth, layer.anchorX);
        d = Sum(d, step);
    }
    s.assigned.beddingLayers = true;

    ComputeFootwallOutline(s.footwallX, s.footwallY, s.Dims(), s.faultOffset);
}

}  // namespace model
