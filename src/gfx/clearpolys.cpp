// clearpolys: the union of the areas that fillpoly would cover for a few
// polygons, written to colour 0 with each pixel written once.
#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "gfx/graph.hpp"
#include "gfx/internal.hpp"
#include "gfx/line_steps.hpp"
#include "gfx/polygon_walk.hpp"

namespace gfx {
namespace detail {

namespace {

constexpr int kMaxClearPolys = 8;

// Writes colour 0 to x1..x2 of row y (already clipped).
void ClearSpan(int y, int x1, int x2) {
    if (x1 <= x2)
        std::memset(g.target + static_cast<std::size_t>(y) * kScreenWidth + x1, 0,
                    static_cast<std::size_t>(x2 - x1 + 1));
}

using SpanFn = void (*)(int y, int x1, int x2);

// The rows of a polygon's footprint: for a two-chain polygon every row from
// its top to its bottom holds edge pixels of both sides, and the interior
// lies between them, so what fillpoly writes on the row is the one run from
// the leftmost edge pixel to the rightmost.
struct RowRun {
    int lo, hi;
};
std::array<std::array<RowRun, kScreenHeight>, kMaxClearPolys> footprints;

// Everything fillpoly covers for one polygon, handed to span on its own.
void CoverPolygonAlone(const int* xs, const int* ys, int n, SpanFn span) {
    WalkInteriorGeneral(xs, ys, n, span);
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        if (OutOfRange(xs[i]) || OutOfRange(ys[i]) || OutOfRange(xs[j]) || OutOfRange(ys[j])) continue;
        SegmentRuns(xs[i], ys[i], xs[j], ys[j], [span](int y, int x1, int x2) {
            if (y >= g.cy1 && y <= g.cy2) span(y, std::max(x1, g.cx1), std::min(x2, g.cx2));
        });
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
// overlapping and touching ones joined: each pixel is handed to span once.
void CoverUnion(std::span<const FootprintRows> rows, SpanFn span) {
    if (rows.empty()) return;
    if (rows.size() == 1) {
        for (int y = rows[0].first; y <= rows[0].last; ++y) {
            const RowRun r = footprints[0][static_cast<std::size_t>(y)];
            span(y, std::max(r.lo, g.cx1), std::min(r.hi, g.cx2));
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
        // Field by field: the runs were just stored so, and a whole-record
        // load would wait for both stores.
        int lo = here[0].lo, hi = here[0].hi;
        for (int k = 1; k < count; ++k) {
            const int nextLo = here[static_cast<std::size_t>(k)].lo, nextHi = here[static_cast<std::size_t>(k)].hi;
            if (nextLo > hi + 1) {
                span(y, lo, hi);
                lo = nextLo;
                hi = nextHi;
            } else {
                hi = std::max(hi, nextHi);
            }
        }
        span(y, lo, hi);
    }
}

}  // namespace

bool CoverPolys(std::span<const std::span<const Point>> polygons, void (*span)(int y, int x1, int x2)) {
    if (polygons.size() > static_cast<std::size_t>(kMaxClearPolys)) return false;
    for (const auto& points : polygons) {
        if (points.size() > static_cast<std::size_t>(kMaxPolyVertices)) return false;
    }
    std::array<FootprintRows, kMaxClearPolys> rows{};
    int used = 0;
    for (const auto& points : polygons) {
        const int n = static_cast<int>(points.size());
        int xs[kMaxPolyVertices];
        int ys[kMaxPolyVertices];
        for (int i = 0; i < n; ++i) {
            xs[i] = points[static_cast<std::size_t>(i)].x + g.vx1;
            ys[i] = points[static_cast<std::size_t>(i)].y + g.vy1;
        }
        if (n == 0) continue;
        MarkPolygon(xs, ys, n);
        auto& runs = footprints[static_cast<std::size_t>(used)];
        if (!Footprint(xs, ys, n, runs, rows[static_cast<std::size_t>(used)])) {
            CoverPolygonAlone(xs, ys, n, span);
            continue;
        }
        if (rows[static_cast<std::size_t>(used)].first <= rows[static_cast<std::size_t>(used)].last) ++used;
    }
    CoverUnion(std::span(rows.data(), static_cast<std::size_t>(used)), span);
    return true;
}

}  // namespace detail

using detail::g;
using detail::RequireActive;

void clearpolys(std::span<const std::span<const Point>> polygons) {
    RequireActive();
    if (!detail::CoverPolys(polygons, detail::ClearSpan)) g.result = kGrError;
}

}  // namespace gfx
