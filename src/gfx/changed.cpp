// The screen's record of changed rows, and captures of what a drawing writes.
#include "gfx/changed.hpp"

#include <algorithm>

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

// As many steps as rows when the line is more horizontal than vertical.
void MarkLine(int x1, int y1, int x2, int y2, int m) {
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
