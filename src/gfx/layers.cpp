// Layers: drawing sent to a buffer of its own, and its pixels put back on the screen.
#include "gfx/layers.hpp"

#include <algorithm>
#include <cstring>

#include "gfx/internal.hpp"

namespace gfx {

using detail::g;

namespace {

ChangedRows* screenCapture = nullptr;  // a capture that was running when a layer began
const Layer* restoring = nullptr;      // the layer RestoreSpan copies from
Layer* drawing = nullptr;              // the layer between BeginLayer and EndLayer

std::size_t At(int x, int y) { return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x); }

// n pixels of `from` to `to`, unwritten ones as colour 0 (kUnwritten is 0x10:
// its low four bits are colour 0). Written to vectorise.
void CopyLowBits(std::uint8_t* __restrict to, const std::uint8_t* __restrict from, int n) {
    for (int i = 0; i < n; ++i) to[i] = static_cast<std::uint8_t>(from[i] & 15u);
}

// 0xFF where the pixel was written, 0 where not: selects without branches,
// which the compiler turns into vector code.
inline std::uint8_t WrittenMask(std::uint8_t v) { return static_cast<std::uint8_t>(-static_cast<int>(v != kUnwritten)); }

// n pixels of `from` to `to` where `from` was written.
void CopyWritten(std::uint8_t* __restrict to, const std::uint8_t* __restrict from, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint8_t m = WrittenMask(from[i]);
        to[i] = static_cast<std::uint8_t>((to[i] & ~m) | (from[i] & m));
    }
}

// Where `stamp` was written, `under` (low bits) to `to`.
void CopyUnder(std::uint8_t* __restrict to, const std::uint8_t* __restrict stamp, const std::uint8_t* __restrict under,
               int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint8_t m = WrittenMask(stamp[i]);
        to[i] = static_cast<std::uint8_t>((to[i] & ~m) | (under[i] & 15u & m));
    }
}

// CoverPolys marks the polygons' boxes.
void RestoreSpan(int y, int x1, int x2) {
    if (x1 > x2) return;
    CopyLowBits(g.frame.data() + At(x1, y), restoring->pixels.data() + At(x1, y), x2 - x1 + 1);
}

// The same for a layer not yet used: all of it unwritten, colour 0.
void BlankSpan(int y, int x1, int x2) {
    if (x1 > x2) return;
    std::memset(g.frame.data() + At(x1, y), 0, static_cast<std::size_t>(x2 - x1 + 1));
}

// A layer's pixels, all unwritten, the first time it is drawn into or cleared.
void MakeReady(Layer& layer) {
    if (layer.ready) return;
    layer.pixels.fill(kUnwritten);
    layer.written.Clear();
    layer.gapped.fill(false);
    layer.ready = true;
}

// A row's written run moved and clipped: screen columns x1..x2 (none when
// x1 > x2), the layer's being x - dx.
struct Run {
    int x1 = 0, x2 = -1;
    bool gapped = false;
};

Run RunOf(const Layer& layer, int y, int dx, int dy) {
    const int r = y - dy;
    if (y < g.cy1 || y > g.cy2 || r < layer.written.first || r > layer.written.last) return {};
    const auto k = static_cast<std::size_t>(r);
    return {std::max(layer.written.lo[k] + dx, g.cx1), std::min(layer.written.hi[k] + dx, g.cx2), layer.gapped[k]};
}

void StampRun(const Layer& stamp, int y, Run run, int dx, int dy) {
    if (run.x1 > run.x2) return;
    detail::MarkSpan(y, run.x1, run.x2);
    std::uint8_t* to = g.frame.data() + At(run.x1, y);
    const std::uint8_t* from = stamp.pixels.data() + At(run.x1 - dx, y - dy);
    const int n = run.x2 - run.x1 + 1;
    if (run.gapped) {
        CopyWritten(to, from, n);
    } else {
        std::memcpy(to, from, static_cast<std::size_t>(n));
    }
}

// A row of a layer not yet used, read as colour 0.
constexpr std::array<std::uint8_t, kScreenWidth> kBlankRow{};

// Columns x1..x2 of row y: `under`, where `stamp` (at x - dx, y - dy) was
// written, or everywhere when the run has no gap.
void RestoreRun(const Layer& stamp, int y, int x1, int x2, bool gapped, int dx, int dy, const Layer& under) {
    if (x1 > x2) return;
    detail::MarkSpan(y, x1, x2);
    std::uint8_t* to = g.frame.data() + At(x1, y);
    const std::uint8_t* from = under.ready ? under.pixels.data() + At(x1, y) : kBlankRow.data() + x1;
    if (gapped) {
        CopyUnder(to, stamp.pixels.data() + At(x1 - dx, y - dy), from, x2 - x1 + 1);
    } else {
        CopyLowBits(to, from, x2 - x1 + 1);
    }
}

// The rows of the screen that a layer moved by dy can reach, clipped.
void RowsOf(const Layer& layer, int dy, int& first, int& last) {
    first = std::max(layer.written.first + dy, g.cy1);
    last = std::min(layer.written.last + dy, g.cy2);
}

}  // namespace

void ClearLayer(Layer& layer) {
    if (!layer.ready) return MakeReady(layer);
    ChangedRows& w = layer.written;
    for (int y = w.first; y <= w.last; ++y) {
        if (!w.RowChanged(y)) continue;
        const auto r = static_cast<std::size_t>(y);
        std::memset(layer.pixels.data() + At(w.lo[r], y), kUnwritten, static_cast<std::size_t>(w.hi[r] - w.lo[r] + 1));
    }
    w.Clear();
}

void BeginLayer(Layer& layer) {
    detail::RequireActive();
    MakeReady(layer);
    drawing = &layer;
    g.target = layer.pixels.data();
    g.marks = &layer.written;
    screenCapture = g.capture;
    g.capture = nullptr;
}

void EndLayer() {
    // The marks are a superset: narrow each row to its written pixels.
    Layer& layer = *drawing;
    ChangedRows& w = layer.written;
    for (int y = w.first; y <= w.last; ++y) {
        const auto r = static_cast<std::size_t>(y);
        if (w.lo[r] > w.hi[r]) continue;
        const std::uint8_t* row = layer.pixels.data() + At(0, y);
        int lo = w.lo[r], hi = w.hi[r];
        while (lo <= hi && row[lo] == kUnwritten) ++lo;
        while (hi >= lo && row[hi] == kUnwritten) --hi;
        unsigned unwritten = 0;  // counted rather than searched for: the loop vectorises
        for (int x = lo; x <= hi; ++x) unwritten += row[x] == kUnwritten;
        const bool gapped = unwritten != 0;
        w.lo[r] = static_cast<std::int16_t>(lo <= hi ? lo : kScreenWidth);
        w.hi[r] = static_cast<std::int16_t>(lo <= hi ? hi : -1);
        layer.gapped[r] = gapped;
    }
    drawing = nullptr;
    g.target = g.frame.data();
    g.marks = &g.changed;
    g.capture = screenCapture;
    screenCapture = nullptr;
}

void RestorePolys(std::span<const std::span<const Point>> polygons, const Layer& layer) {
    detail::RequireActive();
    restoring = &layer;
    if (!detail::CoverPolys(polygons, layer.ready ? RestoreSpan : BlankSpan)) g.result = kGrError;
    restoring = nullptr;
}

void RestoreWritten(const Layer& layer, const ChangedRows& where) {
    detail::RequireActive();
    for (int y = where.first; y <= where.last; ++y) {
        const auto r = static_cast<std::size_t>(y);
        // Only where the layer holds something.
        const int x1 = std::max<int>(where.lo[r], layer.written.lo[r]);
        const int x2 = std::min<int>(where.hi[r], layer.written.hi[r]);
        if (x1 > x2) continue;
        detail::MarkSpan(y, x1, x2);
        CopyWritten(g.frame.data() + At(x1, y), layer.pixels.data() + At(x1, y), x2 - x1 + 1);
    }
}

void StampLayer(const Layer& stamp, int dx, int dy) {
    detail::RequireActive();
    int first = 0, last = 0;
    RowsOf(stamp, dy, first, last);
    for (int y = first; y <= last; ++y) StampRun(stamp, y, RunOf(stamp, y, dx, dy), dx, dy);
}

void RestoreUnderStamp(const Layer& stamp, int dx, int dy, const Layer& under) {
    detail::RequireActive();
    int first = 0, last = 0;
    RowsOf(stamp, dy, first, last);
    for (int y = first; y <= last; ++y) {
        const Run run = RunOf(stamp, y, dx, dy);
        RestoreRun(stamp, y, run.x1, run.x2, run.gapped, dx, dy, under);
    }
}

void MoveStamp(const Layer& from, int fromDx, int fromDy, const Layer& to, int toDx, int toDy, const Layer& under) {
    detail::RequireActive();
    int first = 0, last = 0, toFirst = 0, toLast = 0;
    RowsOf(from, fromDy, first, last);
    RowsOf(to, toDy, toFirst, toLast);
    first = std::min(first, toFirst);
    last = std::max(last, toLast);
    for (int y = first; y <= last; ++y) {
        const Run old = RunOf(from, y, fromDx, fromDy);
        const Run now = RunOf(to, y, toDx, toDy);
        if (old.gapped || now.gapped || now.x1 > now.x2) {
            RestoreRun(from, y, old.x1, old.x2, old.gapped, fromDx, fromDy, under);
        } else {
            // Both runs whole: only the old one's ends beyond the new one.
            RestoreRun(from, y, old.x1, std::min(old.x2, now.x1 - 1), false, fromDx, fromDy, under);
            RestoreRun(from, y, std::max(old.x1, now.x2 + 1), old.x2, false, fromDx, fromDy, under);
        }
        StampRun(to, y, now, toDx, toDy);
    }
}

}  // namespace gfx
