// The graphics layer: graphics mode, settings, pixels, lines and fills.
// Text is in text.cpp.
//
// Rasterisation rules:
// - A line is rasterised from the endpoint with the smaller coordinate along
//   its major axis (x when |dx| >= |dy|), so that A-B and B-A set the same
//   pixels; the line style's 16-bit pattern runs along it from that end, bit
//   15 first.
// - Thick (3-pixel) lines: for each pixel of the 1-pixel line, the rows
//   y-1..y+1 when the line is more horizontal than vertical (|dx| > |dy|),
//   otherwise the columns x-1..x+1.
// - Fills use 8x8 patterns anchored to screen coordinates: bit 7 of row
//   (y & 7) is column x & 7 == 0. 1-bits take the fill colour, 0-bits colour 0.
// - fillpoly fills the pixel centres inside the polygon (even-odd rule) and
//   every pixel of the 1-pixel rasterisation of its edges, then draws the
//   closed outline in the current colour and line style. A solid 1-pixel
//   outline covers exactly the edge pixels, so they are then left to it.
// - Polygons whose outline runs down once and up once (every convex one)
//   have two edges on each row, one of each side; they are filled by
//   stepping those two. Others go through the sorted list of all edges on
//   the row. Both give the same pixels: each edge's x on a row is exact.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/intmath.hpp"
#include "gfx/graph.hpp"
#include "gfx/internal.hpp"

namespace gfx {
namespace detail {

State g;

void RequireActive() {
    if (!g.active) {
        g.result = kGrNotInitialized;
        throw GraphicsNotInitialized{g.inactiveReason};
    }
}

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

constexpr std::uint16_t kLinePatterns[4] = {
    0xFFFF,  // solid
    0xCCCC,  // dotted: 2 on, 2 off
    0xFC78,  // centre line
    0xF8F8,  // dashed
};

constexpr int kMaxPolyVertices = 32;
constexpr int kMaxClearPolys = 8;
// Coordinates further out than this are refused by the line and polygon code
// (no pixel of such a figure could be reached without overflow risks).
constexpr int kCoordLimit = 1 << 20;

// The fill pattern expanded to colours, per row: cycle[r][k] is the colour of
// column k (mod 8) of screen rows r (mod 8), for k up to 39 so that 32
// columns can be copied from any start; and the rows' bits.
constexpr int kCycleLength = 40;
std::uint8_t fillCycle[8][kCycleLength];
std::uint8_t fillBits[8];

void PrepareFill() {
    const std::uint8_t on = static_cast<std::uint8_t>(g.fillColor);
    for (int r = 0; r < 8; ++r) {
        const std::uint8_t bits = kFillPatterns[g.fillPattern][r];
        fillBits[r] = bits;
        for (int k = 0; k < 8; ++k) fillCycle[r][k] = ((bits >> (7 - k)) & 1) ? on : 0;
        for (int k = 8; k < kCycleLength; k += 8) std::memcpy(&fillCycle[r][k], fillCycle[r], 8);
    }
}

void ResetSettings() {
    g.color = 15;
    g.bkcolor = 0;
    g.lineStyle = kSolidLine;
    g.linePattern = 0xFFFF;
    g.thickness = kNormWidth;
    g.fillPattern = kSolidFill;
    g.fillColor = 15;
    PrepareFill();
    g.writeMode = 0;
    g.vx1 = 0;
    g.vy1 = 0;
    g.vx2 = kScreenWidth - 1;
    g.vy2 = kScreenHeight - 1;
    g.clip = true;
    g.cx1 = 0;
    g.cy1 = 0;
    g.cx2 = kScreenWidth - 1;
    g.cy2 = kScreenHeight - 1;
    g.cpx = 0;
    g.cpy = 0;
    g.font = kDefaultFont;
    g.direction = kHorizDir;
    g.charSize = 1;
    g.horizJustify = kLeftText;
    g.vertJustify = kTopText;
    g.frame.fill(0);
}

// Visits the pixels of the 1-pixel line from (x0, y0) to (x1, y1), in the
// direction-independent order described at the top: plot(x, y, index).
template <class PlotFn>
inline void Rasterize(int x0, int y0, int x1, int y1, PlotFn&& plot) {
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    if (dx >= dy) {
        if (x0 > x1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const int sy = y1 >= y0 ? 1 : -1;
        long long err = 2LL * dy - dx;
        int y = y0;
        for (int i = 0, x = x0; i <= dx; ++i, ++x) {
            plot(x, y, i);
            if (err > 0) {
                y += sy;
                err -= 2LL * dx;
            }
            err += 2LL * dy;
        }
    } else {
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const int sx = x1 >= x0 ? 1 : -1;
        long long err = 2LL * dx - dy;
        int x = x0;
        for (int i = 0, y = y0; i <= dy; ++i, ++y) {
            plot(x, y, i);
            if (err > 0) {
                x += sx;
                err -= 2LL * dy;
            }
            err += 2LL * dx;
        }
    }
}

bool OutOfRange(int v) { return v < -kCoordLimit || v > kCoordLimit; }

// Fills the pixels x1..x2 of screen row y (already clipped) with the fill pattern.
inline void FillSpan(int y, int x1, int x2) {
    if (x1 > x2) return;
    std::uint8_t* row = g.frame.data() + static_cast<std::size_t>(y) * kScreenWidth;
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
    const std::uint8_t* src = fillCycle[y & 7] + (x1 & 7);  // src[k] is the colour of column x1 + k (period 8)
    int x = x1;
    for (; x + 31 <= x2; x += 32) std::memcpy(row + x, src, 32);
    for (; x + 7 <= x2; x += 8) std::memcpy(row + x, src, 8);
    for (int k = 0; x <= x2; ++x, ++k) row[x] = src[k];
}

// Fills x1..x2 of row y, clipped to the clip rectangle.
inline void FillSpanClipped(int y, int x1, int x2) {
    if (y < g.cy1 || y > g.cy2) return;
    FillSpan(y, std::max(x1, g.cx1), std::min(x2, g.cx2));
}

// Hands the pixels of the 1-pixel rasterisation of a segment to run(y, x1, x2),
// one run per row (unclipped). Along a line more horizontal than vertical,
// Rasterize moves to the next row after column i exactly when
// 2dy(i + 1) - dx > 2dx k, k the rows already moved, so row k ends at column
// floor((2dx k + dx) / 2dy): each row's run is found without visiting its pixels.
template <class RunFn>
void SegmentRuns(int x0, int y0, int x1, int y1, RunFn&& run) {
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

// Fills, with the fill pattern, every pixel of the 1-pixel rasterisation of a segment.
void FillSegmentPixels(int x0, int y0, int x1, int y1) { SegmentRuns(x0, y0, x1, y1, FillSpanClipped); }

std::uint16_t CurrentPattern() { return g.linePattern; }

// A line in viewport coordinates with the current colour and line style.
void StyledLine(int x1, int y1, int x2, int y2) {
    DrawLine(x1 + g.vx1, y1 + g.vy1, x2 + g.vx1, y2 + g.vy1, static_cast<std::uint8_t>(g.color), CurrentPattern(),
             g.thickness == kThickWidth);
}

using base::DivFloor;

// ---------------------------------------------------------------- polygon interiors

// A polygon edge on the current row: its x held exactly as xi + ri / den
// (0 <= ri < den), stepped row by row without division.
struct Edge {
    int ybot;          // first row past the edge
    long long xi, ri;  // x on the current row
    long long den;     // yb - ya > 0
    long long qi, qr;  // step per row: qi + qr / den
};

// The edge from (xa, ya) down to (xb, yb), ya < yb, on row `start`.
Edge EdgeOnRow(int xa, int ya, int xb, int yb, int start) {
    Edge e{};
    e.ybot = yb;
    e.den = yb - ya;
    const long long dx = xb - xa;
    e.qi = DivFloor(dx, e.den);
    e.qr = dx - e.qi * e.den;
    e.xi = xa;
    if (start > ya) {  // entering below its top, where the clip rectangle begins
        const long long num = dx * (start - ya);
        const long long q = DivFloor(num, e.den);
        e.xi += q;
        e.ri = num - q * e.den;
    }
    return e;
}

void StepRow(Edge& e) {
    e.xi += e.qi;
    e.ri += e.qr;
    if (e.ri >= e.den) {
        e.ri -= e.den;
        ++e.xi;
    }
}

// a lies left of b on the row, compared exactly: xa + ra/da < xb + rb/db.
bool LeftOf(const Edge& a, const Edge& b) { return a.xi != b.xi ? a.xi < b.xi : a.ri * b.den < b.ri * a.den; }

// The pixel centres on row y from edge a to edge b (ceil(a) to floor(b)), clipped.
template <class SpanFn>
void InteriorSpan(int y, const Edge& a, const Edge& b, SpanFn& span) {
    const long long lo = std::max<long long>(a.xi + (a.ri > 0 ? 1 : 0), g.cx1);
    const long long hi = std::min<long long>(b.xi, g.cx2);
    if (lo <= hi) span(y, static_cast<int>(lo), static_cast<int>(hi));
}

// Interior of any polygon (screen coordinates): pixel centres inside by the
// even-odd rule, edges half-open in y; span(y, x1, x2) gets each clipped run.
template <class SpanFn>
void WalkInteriorGeneral(const int* xs, const int* ys, int n, SpanFn&& span) {
    const auto [ymin, ymax] = std::minmax_element(ys, ys + n);
    Edge edges[kMaxPolyVertices];
    int edgeTop[kMaxPolyVertices];
    int edgeCount = 0;
    const int rowFirst = std::max(*ymin, g.cy1);
    const int rowLast = std::min(*ymax, g.cy2);
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        int xa = xs[i], ya = ys[i], xb = xs[j], yb = ys[j];
        if (ya == yb) continue;
        if (ya > yb) {
            std::swap(xa, xb);
            std::swap(ya, yb);
        }
        if (yb <= rowFirst || ya > rowLast) continue;
        const int start = std::max(ya, rowFirst);
        edges[edgeCount] = EdgeOnRow(xa, ya, xb, yb, start);
        edgeTop[edgeCount] = start;
        ++edgeCount;
    }
    int order[kMaxPolyVertices];
    for (int y = rowFirst; y <= rowLast && edgeCount > 0; ++y) {
        int count = 0;
        for (int k = 0; k < edgeCount; ++k) {
            const Edge& e = edges[k];
            if (y < edgeTop[k] || y >= e.ybot) continue;
            int m = count++;  // insertion by exact value
            while (m > 0 && LeftOf(e, edges[order[m - 1]])) {
                order[m] = order[m - 1];
                --m;
            }
            order[m] = k;
        }
        for (int k = 0; k + 1 < count; k += 2) InteriorSpan(y, edges[order[k]], edges[order[k + 1]], span);
        for (int k = 0; k < edgeCount; ++k) {
            if (y < edgeTop[k] || y >= edges[k].ybot) continue;
            StepRow(edges[k]);
        }
    }
}

// Whether the outline, followed from its highest vertex (`top`), runs down
// once and up once, horizontal stretches aside. Every convex polygon does.
bool TwoChains(const int* ys, int n, int& top) {
    top = static_cast<int>(std::min_element(ys, ys + n) - ys);
    int changes = 0;
    int direction = 1;  // from the top the outline can only go down first
    for (int k = 0, i = top; k < n; ++k) {
        const int j = i + 1 == n ? 0 : i + 1;
        const int d = (ys[j] > ys[i]) - (ys[j] < ys[i]);
        if (d != 0 && d != direction) {
            ++changes;
            direction = d;
        }
        i = j;
    }
    return changes <= 1;
}

// One side of a two-chain polygon, followed downwards from the top vertex.
struct Chain {
    int vertex;  // upper end of the current edge
    int step;    // +1 forwards around the polygon, -1 backwards
    Edge edge;
};

// Moves the chain on to its edge across row y (upper end at or above y, lower end below).
void Seek(Chain& c, const int* xs, const int* ys, int n, int y) {
    for (;;) {
        int next = c.vertex + c.step;
        if (next == n) next = 0;
        if (next < 0) next = n - 1;
        if (ys[next] > y) {
            c.edge = EdgeOnRow(xs[c.vertex], ys[c.vertex], xs[next], ys[next], y);
            return;
        }
        c.vertex = next;
    }
}

// The interior of a two-chain polygon, as WalkInteriorGeneral gives it, from
// the one edge of each side on every row. False, with nothing done, for any
// other polygon.
template <class SpanFn>
bool WalkInteriorTwoEdges(const int* xs, const int* ys, int n, SpanFn&& span) {
    int top = 0;
    if (!TwoChains(ys, n, top)) return false;
    const int ymax = *std::max_element(ys, ys + n);
    const int rowFirst = std::max(ys[top], g.cy1);
    const int rowLast = std::min(ymax - 1, g.cy2);  // no edge continues below the lowest vertex
    if (rowFirst > rowLast) return true;
    Chain a{top, 1, {}};
    Chain b{top, -1, {}};
    Seek(a, xs, ys, n, rowFirst);
    Seek(b, xs, ys, n, rowFirst);
    for (int y = rowFirst;;) {
        if (LeftOf(b.edge, a.edge)) {
            InteriorSpan(y, b.edge, a.edge, span);
        } else {
            InteriorSpan(y, a.edge, b.edge, span);
        }
        if (++y > rowLast) break;
        StepRow(a.edge);
        if (y >= a.edge.ybot) Seek(a, xs, ys, n, y);
        StepRow(b.edge);
        if (y >= b.edge.ybot) Seek(b, xs, ys, n, y);
    }
    return true;
}

// Writes colour 0 to x1..x2 of row y (already clipped).
void ClearSpan(int y, int x1, int x2) {
    if (x1 <= x2)
        std::memset(g.frame.data() + static_cast<std::size_t>(y) * kScreenWidth + x1, 0,
                    static_cast<std::size_t>(x2 - x1 + 1));
}

void ClearSpanClipped(int y, int x1, int x2) {
    if (y < g.cy1 || y > g.cy2) return;
    ClearSpan(y, std::max(x1, g.cx1), std::min(x2, g.cx2));
}

// The rows of a polygon's footprint: for a two-chain polygon every row from
// its top to its bottom holds edge pixels of both sides, and the interior
// lies between them, so what fillpoly writes on the row is the one run from
// the leftmost edge pixel to the rightmost.
struct RowRun {
    int lo, hi;
};
std::array<std::array<RowRun, kScreenHeight>, kMaxClearPolys> footprints;

// Everything fillpoly covers for one polygon, cleared on its own.
void ClearPolygonAlone(const int* xs, const int* ys, int n) {
    WalkInteriorGeneral(xs, ys, n, ClearSpan);
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        if (OutOfRange(xs[i]) || OutOfRange(ys[i]) || OutOfRange(xs[j]) || OutOfRange(ys[j])) continue;
        SegmentRuns(xs[i], ys[i], xs[j], ys[j], ClearSpanClipped);
    }
}

struct FootprintRows {
    int first, last;  // clipped rows; none when first > last
};

// The footprint of a two-chain polygon (screen coordinates): for each row
// inside the clip rectangle, runs[y] spans its edge pixels (not yet clipped
// in x). False for other polygons, and for any with a vertex out of range.
bool Footprint(const int* xs, const int* ys, int n, std::array<RowRun, kScreenHeight>& runs, FootprintRows& rows) {
    int top = 0;
    for (int i = 0; i < n; ++i) {
        if (OutOfRange(xs[i]) || OutOfRange(ys[i])) return false;
    }
    if (!TwoChains(ys, n, top)) return false;
    const int first = std::max(ys[top], g.cy1);
    const int last = std::min(*std::max_element(ys, ys + n), g.cy2);
    rows = {first, last};
    for (int y = first; y <= last; ++y) runs[static_cast<std::size_t>(y)] = {kCoordLimit * 2, -kCoordLimit * 2};
    auto widen = [&runs](int y, int x1, int x2) {
        RowRun& r = runs[static_cast<std::size_t>(y)];
        r.lo = std::min(r.lo, x1);
        r.hi = std::max(r.hi, x2);
    };
    const bool cut = first > ys[top] || last < *std::max_element(ys, ys + n);
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        if (cut) {
            SegmentRuns(xs[i], ys[i], xs[j], ys[j], [&](int y, int x1, int x2) {
                if (y >= first && y <= last) widen(y, x1, x2);
            });
        } else {
            SegmentRuns(xs[i], ys[i], xs[j], ys[j], widen);
        }
    }
    return true;
}

// Row by row, the footprints' runs clipped and in order of their left ends,
// overlapping and touching ones joined: each pixel is cleared once.
void ClearUnion(std::span<const FootprintRows> rows) {
    if (rows.empty()) return;
    if (rows.size() == 1) {
        for (int y = rows[0].first; y <= rows[0].last; ++y) {
            const RowRun r = footprints[0][static_cast<std::size_t>(y)];
            ClearSpan(y, std::max(r.lo, g.cx1), std::min(r.hi, g.cx2));
        }
        return;
    }
    int top = rows[0].first;
    int bottom = rows[0].last;
    for (const FootprintRows& r : rows) {
        top = std::min(top, r.first);
        bottom = std::max(bottom, r.last);
    }
    for (int y = top; y <= bottom; ++y) {
        std::array<RowRun, kMaxClearPolys> here;
        int count = 0;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (y < rows[k].first || y > rows[k].last) continue;
            const RowRun r = footprints[k][static_cast<std::size_t>(y)];
            const RowRun clipped = {std::max(r.lo, g.cx1), std::min(r.hi, g.cx2)};
            if (clipped.lo > clipped.hi) continue;
            int m = count++;
            for (; m > 0 && here[static_cast<std::size_t>(m - 1)].lo > clipped.lo; --m)
                here[static_cast<std::size_t>(m)] = here[static_cast<std::size_t>(m - 1)];
            here[static_cast<std::size_t>(m)] = clipped;
        }
        if (count == 0) continue;
        RowRun run = here[0];
        for (int k = 1; k < count; ++k) {
            const RowRun next = here[static_cast<std::size_t>(k)];
            if (next.lo > run.hi + 1) {
                ClearSpan(y, run.lo, run.hi);
                run = next;
            } else {
                run.hi = std::max(run.hi, next.hi);
            }
        }
        ClearSpan(y, run.lo, run.hi);
    }
}

}  // namespace

void DrawLineClipped(int x1, int y1, int x2, int y2, std::uint8_t color, std::uint16_t pattern, bool thick) {
    if (OutOfRange(x1) || OutOfRange(y1) || OutOfRange(x2) || OutOfRange(y2)) return;
    const int m = thick ? 1 : 0;
    // Trivial rejection: both ends beyond the same side of the clip rectangle.
    if ((x1 < g.cx1 - m && x2 < g.cx1 - m) || (x1 > g.cx2 + m && x2 > g.cx2 + m) ||
        (y1 < g.cy1 - m && y2 < g.cy1 - m) || (y1 > g.cy2 + m && y2 > g.cy2 + m))
        return;
    const bool rows = std::abs(x2 - x1) > std::abs(y2 - y1);  // more horizontal than vertical
    if (!thick) {
        if (pattern == 0xFFFF) {
            Rasterize(x1, y1, x2, y2, [&](int x, int y, int) { Plot(x, y, color); });
        } else {
            Rasterize(x1, y1, x2, y2, [&](int x, int y, int i) {
                if ((pattern >> (15 - (i & 15))) & 1) Plot(x, y, color);
            });
        }
        return;
    }
    Rasterize(x1, y1, x2, y2, [&](int x, int y, int i) {
        if (!((pattern >> (15 - (i & 15))) & 1)) return;
        if (rows) {
            Plot(x, y - 1, color);
            Plot(x, y, color);
            Plot(x, y + 1, color);
        } else {
            Plot(x - 1, y, color);
            Plot(x, y, color);
            Plot(x + 1, y, color);
        }
    });
}

namespace {

bool InsideClip(int x, int y) { return x >= g.cx1 && x <= g.cx2 && y >= g.cy1 && y <= g.cy2; }

// The 1-pixel line of Rasterize, every pixel of which lies in the frame,
// written through a pointer that steps along the major axis and across it.
template <bool Solid>
void StepLineInside(int x1, int y1, int x2, int y2, std::uint8_t color, std::uint16_t pattern) {
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const bool xMajor = dx >= dy;
    // From the end with the smaller major coordinate.
    if (xMajor ? x1 > x2 : y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const std::ptrdiff_t major = xMajor ? 1 : kScreenWidth;
    const std::ptrdiff_t minor = xMajor ? (y2 >= y1 ? kScreenWidth : -kScreenWidth) : (x2 >= x1 ? 1 : -1);
    const int longer = xMajor ? dx : dy;
    const int shorter = xMajor ? dy : dx;
    std::uint8_t* frame = g.frame.data();
    std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y1) * kScreenWidth + x1;
    int err = 2 * shorter - longer;
    for (int i = 0; i <= longer; ++i, at += major) {
        if (Solid || ((pattern >> (15 - (i & 15))) & 1)) frame[at] = color;
        if (err > 0) {
            at += minor;
            err -= 2 * longer;
        }
        err += 2 * shorter;
    }
}

// A thin line with both ends inside the clip rectangle: all its pixels are,
// so none is tested. Solid horizontal and vertical lines are written as spans.
void DrawLineInside(int x1, int y1, int x2, int y2, std::uint8_t color, std::uint16_t pattern) {
    std::uint8_t* frame = g.frame.data();
    if (pattern == 0xFFFF && y1 == y2) {
        std::memset(frame + static_cast<std::ptrdiff_t>(y1) * kScreenWidth + std::min(x1, x2), color,
                    static_cast<std::size_t>(std::abs(x2 - x1) + 1));
    } else if (pattern == 0xFFFF && x1 == x2) {
        std::uint8_t* p = frame + static_cast<std::ptrdiff_t>(std::min(y1, y2)) * kScreenWidth + x1;
        for (int n = std::abs(y2 - y1); n >= 0; --n, p += kScreenWidth) *p = color;
    } else if (pattern == 0xFFFF) {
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

void FillInteriorGeneral(std::span<const int> xs, std::span<const int> ys) {
    WalkInteriorGeneral(xs.data(), ys.data(), static_cast<int>(xs.size()), FillSpan);
}

bool FillInteriorTwoEdges(std::span<const int> xs, std::span<const int> ys) {
    return WalkInteriorTwoEdges(xs.data(), ys.data(), static_cast<int>(xs.size()), FillSpan);
}

}  // namespace detail

using detail::g;
using detail::RequireActive;

// ---------------------------------------------------------------- graphics mode

void setdisplayhooks(DisplayHooks hooks) { g.hooks = hooks; }

void registerdriver() { g.result = kGrOk; }

void registerfont() {
    g.smallFontRegistered = true;
    g.result = kGrOk;
}

void detectgraph(int& driver, int& mode) {
    driver = kDriverVga;
    mode = kModeVgaHi;
    g.result = kGrOk;
}

void initgraph(int& driver, int& mode, std::string_view graphicsDir) {
    if (g.active) closegraph();
    if (driver == kDetect) detectgraph(driver, mode);
    // Whatever was asked, the mode is VGA 640x480 in 16 colours.
    driver = kDriverVga;
    mode = kModeVgaHi;
    g.graphicsDir.assign(graphicsDir);
    detail::ResetLoadedFonts();
    std::string reason;
    const bool opened = g.hooks.open ? g.hooks.open(reason) : true;
    if (!opened) {
        g.active = false;
        g.inactiveReason = reason.empty() ? std::string("the display could not be opened") : reason;
        g.result = kGrNotDetected;
        return;
    }
    detail::ResetSettings();
    g.active = true;
    g.result = kGrOk;
}

int graphresult() {
    const int r = g.result;
    g.result = kGrOk;
    return r;
}

void restorecrtmode() {}

void closegraph() {
    if (!g.active) return;
    g.active = false;
    g.inactiveReason = "graphics mode was closed";
    if (g.hooks.close) g.hooks.close();
}

bool graphicsActive() { return g.active; }

// ---------------------------------------------------------------- frame

const Frame& screen() { return g.frame; }

Palette displaypalette() {
    Palette p = kEgaPalette;
    p[0] = kEgaPalette[static_cast<std::size_t>(g.bkcolor)];
    return p;
}

std::uint32_t displayedcolor(int screenX, int screenY) {
    if (screenX < 0 || screenX >= kScreenWidth || screenY < 0 || screenY >= kScreenHeight) return 0;
    const std::uint8_t index = g.frame[static_cast<std::size_t>(screenY) * kScreenWidth + screenX];
    return index == 0 ? kEgaPalette[static_cast<std::size_t>(g.bkcolor)] : kEgaPalette[index & 15];
}

int getpixel(int x, int y) {
    const int sx = x + g.vx1;
    const int sy = y + g.vy1;
    if (sx < 0 || sx >= kScreenWidth || sy < 0 || sy >= kScreenHeight) return -1;
    return g.frame[static_cast<std::size_t>(sy) * kScreenWidth + sx];
}

// ---------------------------------------------------------------- settings

void setviewport(int x1, int y1, int x2, int y2, bool clip) {
    RequireActive();
    if (x1 < 0 || y1 < 0 || x2 >= kScreenWidth || y2 >= kScreenHeight || x1 > x2 || y1 > y2) {
        g.result = kGrError;
        return;
    }
    g.vx1 = x1;
    g.vy1 = y1;
    g.vx2 = x2;
    g.vy2 = y2;
    g.clip = clip;
    if (clip) {
        g.cx1 = x1;
        g.cy1 = y1;
        g.cx2 = x2;
        g.cy2 = y2;
    } else {
        g.cx1 = 0;
        g.cy1 = 0;
        g.cx2 = kScreenWidth - 1;
        g.cy2 = kScreenHeight - 1;
    }
    g.cpx = 0;
    g.cpy = 0;
}

void getviewsettings(ViewPortType& viewport) { viewport = {g.vx1, g.vy1, g.vx2, g.vy2, g.clip}; }

void clearviewport() {
    RequireActive();
    for (int y = g.vy1; y <= g.vy2; ++y)
        std::memset(g.frame.data() + static_cast<std::size_t>(y) * kScreenWidth + g.vx1, 0,
                    static_cast<std::size_t>(g.vx2 - g.vx1 + 1));
    g.cpx = 0;
    g.cpy = 0;
}

void setbkcolor(int color) {
    RequireActive();
    if (color < 0 || color > 15) {
        g.result = kGrError;
        return;
    }
    g.bkcolor = color;
}

int getbkcolor() { return g.bkcolor; }

void setcolor(int color) {
    RequireActive();
    if (color < 0 || color > 15) {
        g.result = kGrError;
        return;
    }
    g.color = color;
}

int getcolor() { return g.color; }

void setlinestyle(int style, unsigned pattern, int thickness) {
    RequireActive();
    if (style < kSolidLine || style > kUserBitLine || (thickness != kNormWidth && thickness != kThickWidth)) {
        g.result = kGrError;
        return;
    }
    g.lineStyle = style;
    g.linePattern = style == kUserBitLine ? static_cast<std::uint16_t>(pattern & 0xFFFF)
                                          : detail::kLinePatterns[style];
    g.thickness = thickness;
}

void setfillstyle(int pattern, int color) {
    RequireActive();
    if (pattern < 0 || pattern > kMaxFillPattern || color < 0 || color > 15) {
        g.result = kGrError;
        return;
    }
    g.fillPattern = pattern;
    g.fillColor = color;
    detail::PrepareFill();
}

void setwritemode(int mode) {
    RequireActive();
    g.writeMode = mode & 1;  // recorded only: drawing always overwrites
}

int getmaxx() { return kScreenWidth - 1; }
int getmaxy() { return kScreenHeight - 1; }
int getx() { return g.cpx; }
int gety() { return g.cpy; }

// ---------------------------------------------------------------- drawing

void putpixel(int x, int y, int color) {
    RequireActive();
    detail::Plot(x + g.vx1, y + g.vy1, static_cast<std::uint8_t>(color & 15));
}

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

void clearpolys(std::span<const std::span<const Point>> polygons) {
    RequireActive();
    if (polygons.size() > static_cast<std::size_t>(detail::kMaxClearPolys)) {
        g.result = kGrError;
        return;
    }
    for (const auto& points : polygons) {
        if (points.size() > static_cast<std::size_t>(detail::kMaxPolyVertices)) {
            g.result = kGrError;
            return;
        }
    }
    std::array<detail::FootprintRows, detail::kMaxClearPolys> rows{};
    int used = 0;
    for (const auto& points : polygons) {
        const int n = static_cast<int>(points.size());
        int xs[detail::kMaxPolyVertices];
        int ys[detail::kMaxPolyVertices];
        for (int i = 0; i < n; ++i) {
            xs[i] = points[static_cast<std::size_t>(i)].x + g.vx1;
            ys[i] = points[static_cast<std::size_t>(i)].y + g.vy1;
        }
        if (n == 0) continue;
        auto& runs = detail::footprints[static_cast<std::size_t>(used)];
        if (!detail::Footprint(xs, ys, n, runs, rows[static_cast<std::size_t>(used)])) {
            detail::ClearPolygonAlone(xs, ys, n);
            continue;
        }
        if (rows[static_cast<std::size_t>(used)].first <= rows[static_cast<std::size_t>(used)].last) ++used;
    }
    detail::ClearUnion(std::span(rows.data(), static_cast<std::size_t>(used)));
}

}  // namespace gfx
