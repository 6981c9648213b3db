// The interiors of polygons, walked row by row with exact edges: the pixel
// centres inside by the even-odd rule. Inner code of gfx (fill.cpp and
// clearpolys.cpp), not its interface.
//
// Polygons whose outline runs down once and up once (every convex one) have
// two edges on each row, one of each side; they are walked by stepping those
// two. Others go through the sorted list of all edges on the row. Both give
// the same pixels: each edge's x on a row is exact.
#pragma once

#include <algorithm>

#include "base/intmath.hpp"
#include "gfx/internal.hpp"

namespace gfx::detail {

using base::DivFloor;

// A polygon edge on the current row: its x held exactly as xi + ri / den
// (0 <= ri < den), stepped row by row without division.
struct Edge {
    int ybot;          // first row past the edge
    long long xi, ri;  // x on the current row
    long long den;     // yb - ya > 0
    long long qi, qr;  // step per row: qi + qr / den
};

// The edge from (xa, ya) down to (xb, yb), ya < yb, on row `start`.
inline Edge EdgeOnRow(int xa, int ya, int xb, int yb, int start) {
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

inline void StepRow(Edge& e) {
    e.xi += e.qi;
    e.ri += e.qr;
    if (e.ri >= e.den) {
        e.ri -= e.den;
        ++e.xi;
    }
}

// a lies left of b on the row, compared exactly: xa + ra/da < xb + rb/db.
inline bool LeftOf(const Edge& a, const Edge& b) { return a.xi != b.xi ? a.xi < b.xi : a.ri * b.den < b.ri * a.den; }

// The pixel centres on row y from edge a to edge b (ceil(a) to floor(b)), clipped.
template <class SpanFn>
inline void InteriorSpan(int y, const Edge& a, const Edge& b, SpanFn& span) {
    const long long lo = std::max<long long>(a.xi + (a.ri > 0 ? 1 : 0), g.cx1);
    const long long hi = std::min<long long>(b.xi, g.cx2);
    if (lo <= hi) span(y, static_cast<int>(lo), static_cast<int>(hi));
}

// Interior of any polygon (screen coordinates): pixel centres inside by the
// even-odd rule, edges half-open in y; span(y, x1, x2) gets each clipped run.
template <class SpanFn>
inline void WalkInteriorGeneral(const int* xs, const int* ys, int n, SpanFn&& span) {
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
inline bool TwoChains(const int* ys, int n, int& top) {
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
inline void Seek(Chain& c, const int* xs, const int* ys, int n, int y) {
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
inline bool WalkInteriorTwoEdges(const int* xs, const int* ys, int n, SpanFn&& span) {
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

}  // namespace gfx::detail
