// Fills and polygons: the fill patterns, bar and fillpoly.
//
// Fills use 8x8 patterns anchored to screen coordinates: bit 7 of row (y & 7)
// is column x & 7 == 0. 1-bits take the fill colour, 0-bits colour 0.
// fillpoly fills the pixel centres inside the polygon (even-odd rule) and
// every pixel of the 1-pixel rasterisation of its edges, then draws the
// closed outline in the current colour and line style. A solid 1-pixel
// outline covers exactly the edge pixels, so they are then left to it.
#include <algorithm>
#include <cstring>

#include "gfx/graph.hpp"
#include "gfx/internal.hpp"
#include "gfx/line_steps.hpp"
#include "gfx/polygon_walk.hpp"

namespace gfx {
namespace detail {

namespace {

constexpr std::uint8_t kFillPatterns[kMaxFillPattern + 1][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 0 empty: colour 0 everywhere
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // 1 solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // 2 lines (horizontal, 2 on 2 off)
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 3 light slashes  ///
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // 4 slashes, 3 pixels wide
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // 5 backslashes, 3 pixels wide
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // 6 light backslashes  \\\.
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // 7 hatch (square grid)
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 8 cross-hatch (diagonal grid)
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // 9 interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // 10 wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // 11 close dots
};

// The fill pattern expanded to colours, per row: cycle[r][k] is the colour of
// column k (mod 8) of screen rows r (mod 8), for k up to 39 so that 32
// columns can be copied from any start; and the rows' bits.
constexpr int kCycleLength = 40;
std::uint8_t fillCycle[8][kCycleLength];
std::uint8_t fillBits[8];

// Fills the pixels x1..x2 of screen row y (already clipped) with the fill
// pattern. Spans are not marked one by one: their callers mark the box.
inline void FillSpan(int y, int x1, int x2) {
    if (x1 > x2) return;
    std::uint8_t* row = g.target + static_cast<std::size_t>(y) * kScreenWidth;
    const std::uint8_t bits = fillBits[y & 7];
    const std::size_t n = static_cast<std::size_t>(x2 - x1 + 1);
    if (n <= 8) {  // short spans (edge pixels): no call
        const std::uint8_t* src = fillCycle[y & 7];
        for (int x = x1; x <= x2; ++x) row[x] = src[x & 7];
        return;
    }
    if (bits == 0xFF) {
        std::memset(row + x1, g.fillColor, n);
        return;
    }
    if (bits == 0x00) {
        std::memset(row + x1, 0, n);
        return;
    }
    // cycle + (c & 7) holds the colours of columns c, c + 1, ... (period 8).
    // Whole chunks from x1, then one last chunk ending at x2, which may
    // overlap the one before it with the same colours.
    const std::uint8_t* cycle = fillCycle[y & 7];
    const std::uint8_t* src = cycle + (x1 & 7);
    int x = x1;
    if (n >= 32) {
        for (; x + 31 <= x2; x += 32) std::memcpy(row + x, src, 32);
        if (x <= x2) std::memcpy(row + x2 - 31, cycle + ((x2 - 31) & 7), 32);
        return;
    }
    for (; x + 7 <= x2; x += 8) std::memcpy(row + x, src, 8);
    if (x <= x2) std::memcpy(row + x2 - 7, cycle + ((x2 - 7) & 7), 8);
}

// Fills x1..x2 of row y, clipped to the clip rectangle.
inline void FillSpanClipped(int y, int x1, int x2) {
    if (y < g.cy1 || y > g.cy2) return;
    FillSpan(y, std::max(x1, g.cx1), std::min(x2, g.cx2));
}

// Fills, with the fill pattern, every pixel of the 1-pixel rasterisation of a segment.
void FillSegmentPixels(int x0, int y0, int x1, int y1) { SegmentRuns(x0, y0, x1, y1, FillSpanClipped); }

}  // namespace

void PrepareFill() {
    const std::uint8_t on = static_cast<std::uint8_t>(g.fillColor);
    for (int r = 0; r < 8; ++r) {
        const std::uint8_t bits = kFillPatterns[g.fillPattern][r];
        fillBits[r] = bits;
        for (int k = 0; k < 8; ++k) fillCycle[r][k] = ((bits >> (7 - k)) & 1) ? on : 0;
        for (int k = 8; k < kCycleLength; k += 8) std::memcpy(&fillCycle[r][k], fillCycle[r], 8);
    }
}

void FillInteriorGeneral(std::span<const int> xs, std::span<const int> ys) {
    MarkPolygon(xs.data(), ys.data(), static_cast<int>(xs.size()));
    WalkInteriorGeneral(xs.data(), ys.data(), static_cast<int>(xs.size()), FillSpan);
}

bool FillInteriorTwoEdges(std::span<const int> xs, std::span<const int> ys) {
    MarkPolygon(xs.data(), ys.data(), static_cast<int>(xs.size()));
    return WalkInteriorTwoEdges(xs.data(), ys.data(), static_cast<int>(xs.size()), FillSpan);
}

}  // namespace detail

using detail::g;
using detail::RequireActive;

void bar(int x1, int y1, int x2, int y2) {
    RequireActive();
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 += g.vx1;
    x2 += g.vx1;
    y1 += g.vy1;
    y2 += g.vy1;
    const int ya = std::max(y1, g.cy1);
    const int yb = std::min(y2, g.cy2);
    const int xa = std::max(x1, g.cx1);
    const int xb = std::min(x2, g.cx2);
    if (ya <= yb && xa <= xb) detail::MarkRows(ya, yb, xa, xb);
    for (int y = ya; y <= yb; ++y) detail::FillSpan(y, xa, xb);
}

void fillpoly(std::span<const Point> points) {
    RequireActive();
    const int n = static_cast<int>(points.size());
    if (n == 0) return;
    if (n > detail::kMaxPolyVertices) {
        g.result = kGrError;
        return;
    }
    int xs[detail::kMaxPolyVertices];
    int ys[detail::kMaxPolyVertices];
    for (int i = 0; i < n; ++i) {
        xs[i] = points[static_cast<std::size_t>(i)].x + g.vx1;
        ys[i] = points[static_cast<std::size_t>(i)].y + g.vy1;
    }

    detail::MarkPolygon(xs, ys, n);
    // Interior: pixel centres inside the polygon, even-odd rule, edges half-open in y.
    if (!detail::WalkInteriorTwoEdges(xs, ys, n, detail::FillSpan)) detail::WalkInteriorGeneral(xs, ys, n, detail::FillSpan);

    // Boundary: every pixel that the (1-pixel) outline covers, unless the
    // outline drawn next is solid and 1 pixel thick and so writes these same pixels.
    if (g.linePattern != 0xFFFF || g.thickness != kNormWidth) {
        for (int i = 0; i < n; ++i) {
            const int j = i + 1 == n ? 0 : i + 1;
            if (detail::OutOfRange(xs[i]) || detail::OutOfRange(ys[i]) || detail::OutOfRange(xs[j]) ||
                detail::OutOfRange(ys[j]))
                continue;
            detail::FillSegmentPixels(xs[i], ys[i], xs[j], ys[j]);
        }
    }

    // The closed outline in the current colour and line style.
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        detail::StyledLine(points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y,
                           points[static_cast<std::size_t>(j)].x, points[static_cast<std::size_t>(j)].y);
    }
}

}  // namespace gfx
