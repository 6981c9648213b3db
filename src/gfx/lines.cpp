// Lines: the clipped and the unclipped 1-pixel and thick line, styled lines
// in viewport coordinates, and lineto, line, rectangle and drawpoly.
//
// The line style's 16-bit pattern runs along a line from the end it is
// rasterised from, bit 15 first. Thick (3-pixel) lines: for each pixel of the
// 1-pixel line, the rows y-1..y+1 when the line is more horizontal than
// vertical (|dx| > |dy|), otherwise the columns x-1..x+1.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "gfx/graph.hpp"
#include "gfx/internal.hpp"
#include "gfx/line_steps.hpp"

namespace gfx {
namespace detail {

namespace {

// A solid thin horizontal or vertical line, cut to the clip rectangle and
// written as a span or a column.
void DrawAxisLine(int x1, int y1, int x2, int y2, std::uint8_t color) {
    const int left = std::max(std::min(x1, x2), g.cx1), right = std::min(std::max(x1, x2), g.cx2);
    const int top = std::max(std::min(y1, y2), g.cy1), bottom = std::min(std::max(y1, y2), g.cy2);
    if (left > right || top > bottom) return;
    MarkRows(top, bottom, left, right);
    std::uint8_t* p = g.target + static_cast<std::ptrdiff_t>(top) * kScreenWidth + left;
    if (top == bottom) {
        std::memset(p, color, static_cast<std::size_t>(right - left + 1));
        return;
    }
    for (int n = bottom - top; n >= 0; --n, p += kScreenWidth) *p = color;
}

}  // namespace

void DrawLineClipped(int x1, int y1, int x2, int y2, std::uint8_t color, std::uint16_t pattern, bool thick) {
    if (OutOfRange(x1) || OutOfRange(y1) || OutOfRange(x2) || OutOfRange(y2)) return;
    const int m = thick ? 1 : 0;
    // Trivial rejection: both ends beyond the same side of the clip rectangle.
    if ((x1 < g.cx1 - m && x2 < g.cx1 - m) || (x1 > g.cx2 + m && x2 > g.cx2 + m) ||
        (y1 < g.cy1 - m && y2 < g.cy1 - m) || (y1 > g.cy2 + m && y2 > g.cy2 + m))
        return;
    if (!thick && pattern == 0xFFFF && (y1 == y2 || x1 == x2)) return DrawAxisLine(x1, y1, x2, y2, color);
    MarkLine(x1, y1, x2, y2, m);  // once, so that the pixels need not be
    const bool rows = std::abs(x2 - x1) > std::abs(y2 - y1);  // more horizontal than vertical
    if (!thick) {
        if (pattern == 0xFFFF) {
            Rasterize(x1, y1, x2, y2, [&](int x, int y, int) { Put(x, y, color); });
        } else {
            Rasterize(x1, y1, x2, y2, [&](int x, int y, int i) {
                if ((pattern >> (15 - (i & 15))) & 1) Put(x, y, color);
            });
        }
        return;
    }
    Rasterize(x1, y1, x2, y2, [&](int x, int y, int i) {
        if (!((pattern >> (15 - (i & 15))) & 1)) return;
        if (rows) {
            Put(x, y - 1, color);
            Put(x, y, color);
            Put(x, y + 1, color);
        } else {
            Put(x - 1, y, color);
            Put(x, y, color);
            Put(x + 1, y, color);
        }
    });
}

namespace {

bool InsideClip(int x, int y) { return x >= g.cx1 && x <= g.cx2 && y >= g.cy1 && y <= g.cy2; }

// The 1-pixel line of Rasterize, every pixel of which lies in the frame,
// written through a frame offset that steps along the major axis and across it.
template <bool Solid>
void StepLineInside(int x1, int y1, int x2, int y2, std::uint8_t color, std::uint16_t pattern) {
    const LineAxes a = AxesOf(x1, y1, x2, y2);
    const auto offset = [](PixelAt p) { return static_cast<std::ptrdiff_t>(p.y) * kScreenWidth + p.x; };
    std::uint8_t* frame = g.target;
    StepLine(offset(a.start), offset(a.major), offset(a.minor), a.longer, a.shorter, [&](std::ptrdiff_t at, int i) {
        if (Solid || ((pattern >> (15 - (i & 15))) & 1)) frame[at] = color;
    });
}

// A thin line with both ends inside the clip rectangle: all its pixels are,
// so none is tested. Solid horizontal and vertical lines are written as spans.
void DrawLineInside(int x1, int y1, int x2, int y2, std::uint8_t color, std::uint16_t pattern) {
    if (pattern == 0xFFFF && (y1 == y2 || x1 == x2)) return DrawAxisLine(x1, y1, x2, y2, color);
    MarkRows(std::min(y1, y2), std::max(y1, y2), std::min(x1, x2), std::max(x1, x2));
    if (pattern == 0xFFFF) {
        StepLineInside<true>(x1, y1, x2, y2, color, pattern);
    } else {
        StepLineInside<false>(x1, y1, x2, y2, color, pattern);
    }
}

}  // namespace

void DrawLine(int x1, int y1, int x2, int y2, std::uint8_t color, std::uint16_t pattern, bool thick) {
    if (!thick && InsideClip(x1, y1) && InsideClip(x2, y2)) {
        DrawLineInside(x1, y1, x2, y2, color, pattern);
        return;
    }
    DrawLineClipped(x1, y1, x2, y2, color, pattern, thick);
}

void StyledLine(int x1, int y1, int x2, int y2) {
    DrawLine(x1 + g.vx1, y1 + g.vy1, x2 + g.vx1, y2 + g.vy1, static_cast<std::uint8_t>(g.color), g.linePattern,
             g.thickness == kThickWidth);
}

}  // namespace detail

using detail::g;
using detail::RequireActive;

void moveto(int x, int y) {
    RequireActive();
    g.cpx = x;
    g.cpy = y;
}

void lineto(int x, int y) {
    RequireActive();
    detail::StyledLine(g.cpx, g.cpy, x, y);
    g.cpx = x;
    g.cpy = y;
}

void line(int x1, int y1, int x2, int y2) {
    RequireActive();
    detail::StyledLine(x1, y1, x2, y2);
}

void rectangle(int x1, int y1, int x2, int y2) {
    RequireActive();
    detail::StyledLine(x1, y1, x2, y1);
    detail::StyledLine(x2, y1, x2, y2);
    detail::StyledLine(x2, y2, x1, y2);
    detail::StyledLine(x1, y2, x1, y1);
    // A thick frame is a full band one pixel beyond each edge: the four edges
    // leave the outer corner pixels out, so they are set here (when the line
    // pattern starts with a dot, as each edge does at its corners).
    if (g.thickness == kThickWidth && (g.linePattern & 0x8000)) {
        const int lx = std::min(x1, x2) - 1 + g.vx1, hx = std::max(x1, x2) + 1 + g.vx1;
        const int ly = std::min(y1, y2) - 1 + g.vy1, hy = std::max(y1, y2) + 1 + g.vy1;
        const auto c = static_cast<std::uint8_t>(g.color);
        detail::Plot(lx, ly, c);
        detail::Plot(hx, ly, c);
        detail::Plot(lx, hy, c);
        detail::Plot(hx, hy, c);
    }
}

void drawpoly(std::span<const Point> points) {
    RequireActive();
    for (std::size_t i = 1; i < points.size(); ++i)
        detail::StyledLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

}  // namespace gfx
