// The screen's record of changed rows, and captures of what a drawing writes.
#include "gfx/changed.hpp"

#include <algorithm>
#include <cstdlib>

#include "gfx/internal.hpp"
#include "gfx/line_steps.hpp"

namespace gfx {

using detail::g;

namespace detail {

void MarkPolygon(const int* xs, const int* ys, int n) {
    if (n == 0) return;
    const auto [xlo, xhi] = std::minmax_element(xs, xs + n);
    const auto [ylo, yhi] = std::minmax_element(ys, ys + n);
    const int x1 = std::max(*xlo, g.cx1), x2 = std::min(*xhi, g.cx2);
    const int y1 = std::max(*ylo, g.cy1), y2 = std::min(*yhi, g.cy2);
    if (x1 <= x2 && y1 <= y2) MarkRows(y1, y2, x1, x2);
}

// One step per row when the line is more horizontal than vertical; a
// steeper one, a pixel or so wide on each row, marks its box.
void MarkLine(int x1, int y1, int x2, int y2, int m) {
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        const int lo = std::max(std::min(x1, x2) - m, g.cx1), hi = std::min(std::max(x1, x2) + m, g.cx2);
        const int top = std::max(std::min(y1, y2) - m, g.cy1), bottom = std::min(std::max(y1, y2) + m, g.cy2);
        if (lo <= hi && top <= bottom) MarkRows(top, bottom, lo, hi);
        return;
    }
    SegmentRuns(x1, y1, x2, y2, [m](int y, int a, int b) {
        const int lo = std::max(a - m, g.cx1), hi = std::min(b + m, g.cx2);
        if (lo > hi) return;
        for (int r = std::max(y - m, g.cy1), last = std::min(y + m, g.cy2); r <= last; ++r) MarkSpan(r, lo, hi);
    });
}

}  // namespace detail

const ChangedRows& Changed() { return g.changed; }

void ForgetChanged() { g.changed.Clear(); }

void BeginCapture(ChangedRows& into) { g.capture = &into; }

void EndCapture() { g.capture = nullptr; }

}  // namespace gfx
