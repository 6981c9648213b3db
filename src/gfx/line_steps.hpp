// The one line-stepping core of the graphics layer, and what is built on it:
// the pixels of a 1-pixel line, and a segment's pixels as one run per row.
// Inner code of gfx (lines.cpp, fill.cpp, clearpolys.cpp), not its interface.
//
// A line is rasterised from the endpoint with the smaller coordinate along its
// major axis (x when |dx| >= |dy|), so that A-B and B-A set the same pixels.
#pragma once

#include <cstdlib>
#include <utility>

namespace gfx::detail {

// A pixel position, or a step from one to the next.
struct PixelAt {
    int x, y;
    PixelAt& operator+=(PixelAt step) {
        x += step.x;
        y += step.y;
        return *this;
    }
};

// A line laid along its axes: `longer` steps of `major` from `start`, on
// `shorter` of which it also steps `minor` across.
struct LineAxes {
    PixelAt start;
    PixelAt major;  // +1 in x, or in y
    PixelAt minor;  // +1 or -1 in the other coordinate
    int longer, shorter;
};

inline LineAxes AxesOf(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const bool xMajor = dx >= dy;
    if (xMajor ? x0 > x1 : y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (xMajor) return {{x0, y0}, {1, 0}, {0, y1 >= y0 ? 1 : -1}, dx, dy};
    return {{x0, y0}, {0, 1}, {x1 >= x0 ? 1 : -1, 0}, dy, dx};
}

// The stepping: visit(at, i) for i = 0..longer, `at` moving by `major` after
// each pixel and, when the midpoint error says so, by `minor` too. `at` is a
// PixelAt, or an offset into the frame with the steps as offsets.
// The step across is chosen without a branch: on most slopes it follows no
// pattern that a predictor learns.
template <class Pos, class VisitFn>
inline void StepLine(Pos at, Pos major, Pos minor, int longer, int shorter, VisitFn&& visit) {
    const long long along = 2LL * shorter, both = 2LL * shorter - 2LL * longer;
    long long err = 2LL * shorter - longer;
    for (int i = 0; i <= longer; ++i) {
        visit(at, i);
        const bool across = err > 0;
        at += major;
        at += across ? minor : Pos{};
        err += across ? both : along;
    }
}

// Visits the pixels of the 1-pixel line from (x0, y0) to (x1, y1), in the
// direction-independent order: plot(x, y, index).
template <class PlotFn>
inline void Rasterize(int x0, int y0, int x1, int y1, PlotFn&& plot) {
    const LineAxes a = AxesOf(x0, y0, x1, y1);
    StepLine(a.start, a.major, a.minor, a.longer, a.shorter, [&](PixelAt p, int i) { plot(p.x, p.y, i); });
}

// Hands the pixels of the 1-pixel rasterisation of a segment to run(y, x1, x2),
// one run per row (unclipped). Along a line more horizontal than vertical,
// Rasterize moves to the next row after column i exactly when
// 2dy(i + 1) - dx > 2dx k, k the rows already moved, so row k ends at column
// floor((2dx k + dx) / 2dy): each row's run is found without visiting its pixels.
template <class RunFn>
inline void SegmentRuns(int x0, int y0, int x1, int y1, RunFn&& run) {
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    if (dx < dy) {
        Rasterize(x0, y0, x1, y1, [&](int x, int y, int) { run(y, x, x); });
        return;
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (dy == 0) {
        run(y0, x0, x1);
        return;
    }
    const int sy = y1 >= y0 ? 1 : -1;
    // last = floor((2dx k + dx) / 2dy) as quotient and remainder, stepped by 2dx per row.
    const long long den = 2LL * dy;
    const long long stepQ = (2LL * dx) / den, stepR = (2LL * dx) % den;
    long long last = dx / den, rest = dx % den;
    long long first = 0;
    for (int k = 0; k < dy; ++k) {
        run(y0 + sy * k, x0 + static_cast<int>(first), x0 + static_cast<int>(last));
        first = last + 1;
        last += stepQ;
        rest += stepR;
        if (rest >= den) {
            rest -= den;
            ++last;
        }
    }
    run(y1, x0 + static_cast<int>(first), x1);
}

}  // namespace gfx::detail
