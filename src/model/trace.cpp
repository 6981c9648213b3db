// The fault trace across the blocks' front face, and the bedding-layer table.
#include "model/trace.hpp"

#include <array>
#include <cstdint>

#include "model/outlines.hpp"
#include "model/projection.hpp"

namespace model {

namespace {

// Finds how far lines laid at the dip's complement run sideways before meeting given depths, by
// intersecting lines in slope and intercept form. LayoutFaultTrace gets these offsets from Lay,
// which returns a kept slot or fills one through TraceOffsetAtDepth, then copies them into the
// scene's layout and adds the footwall's outline. The slots are shared between calls without a
// lock, so calls must not overlap across threads.
constexpr int kBeddingBoundaries = scene::kLaidBeddingLayers;

int16 Sum(int16 a, int16 b) { return Checked<int16>(a + b); }

}  // namespace

void LineThroughPoints(Real x1, Real y1, Real x2, Real y2, Real& slope, Real& intercept) {
    Real t = y2 - y1;
    if (t == 0) y1 = y1 + kOneTenth;
    t = x2 - x1;
    if (t == 0) {
        x1 = x1 + kOneTenth;
        // Taken again because x1 moved: the divisor is now about -0.1 instead of 0.
        t = x2 - x1;
    }
    slope = (y2 - y1) / t;
    intercept = (y1 * x2 - x1 * y2) / t;
}

int16 TraceOffsetAtDepth(Real theta, int16 baseX, int16 baseY, int16 depth, int16 startDx, int16 blockWidth) {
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
    // Both ends have the same height, so the first is nudged: the line stands at level + 0.1 at
    // baseX and reaches level at baseX + blockWidth.
    LineThroughPoints(baseX, level, Sum(baseX, blockWidth), level, m2, c2);

    Real d = m1 - m2;
    if (d == 0) d = OneHundredth();
    const Real x = (c2 - c1) / d;
    return Checked<int16>(RoundToInt16(x) - px);
}

namespace {

// The trace offsets of the last two layouts, by the exact encoding of the
// dip's complement and the block's place and size: the dip mode's Up and
// Down in turn come back to the layout before, and each offset costs a few
// long divisions.
struct Laid {
    Ext angle;
    int16 x = 0, y = 0, height = 0, width = 0;
    // Keeps a slot that was never filled from matching on its zeros.
    bool known = false;
    int16 faultOffset = 0;
    std::array<int16, kBeddingBoundaries + 1> depth{}, traceOffset{};
};
std::array<Laid, 2> laid{};
std::size_t oldestLaid = 0;

bool Matches(const Laid& l, const Ext& a, scene::BlockDimensions dims, BlockPlaces p) {
    return l.known && numbers::SameBits(l.angle, a) && l.x == p.hangingWallX && l.y == p.hangingWallY &&
           l.height == dims.blockHeight && l.width == dims.blockWidth;
}

const Laid& Lay(Real dipComplement, scene::BlockDimensions dims, BlockPlaces p) {
    const Ext a = dipComplement.value();
    for (const Laid& l : laid) {
        if (Matches(l, a, dims, p)) return l;
    }
    const int16 x = p.hangingWallX, y = p.hangingWallY, w = dims.blockWidth, h = dims.blockHeight;
    Laid& l = laid[oldestLaid];
    // The slots are refilled in turn, and a hit does not change the turn. The returned reference
    // holds its layout until its slot is refilled, at the latest by the second miss after it.
    oldestLaid = 1 - oldestLaid;
    l = {a, x, y, h, w, true, TraceOffsetAtDepth(dipComplement, x, y, h, w, w), {}, {}};
    // The rounded step is added up, so a height of 100 gives depths 0, 33, 66 and 99, not quite
    // the full height.
    const int16 step = RoundToInt16(h / kThree);
    int16 d = 0;
    for (int i = 1; i <= kBeddingBoundaries; ++i) {
        const auto k = static_cast<std::size_t>(i);
        l.depth[k] = d;
        l.traceOffset[k] = TraceOffsetAtDepth(dipComplement, x, y, d, Sum(x, w), w);
        d = Sum(d, step);
    }
    return l;
}

}  // namespace

scene::TraceLayout LayoutFaultTrace(Real dipComplement, scene::BlockDimensions dims, BlockPlaces places) {
    const Laid& l = Lay(dipComplement, dims, places);
    scene::TraceLayout layout;
    layout.faultOffset = l.faultOffset;
    for (int i = 1; i <= kBeddingBoundaries; ++i) {
        scene::BeddingLayer& layer = layout.beddingLayers[i];
        layer.depth = l.depth[static_cast<std::size_t>(i)];
        layer.anchorX = Sum(places.hangingWallX, dims.blockWidth);
        layer.traceOffset = l.traceOffset[static_cast<std::size_t>(i)];
    }
    // Worked out on each call, since the footwall's place is not part of what Matches compares.
    layout.footwallOutline = FootwallOutline(places.footwallX, places.footwallY, dims, layout.faultOffset);
    return layout;
}

}  // namespace model
