// Layers: drawing sent to a buffer of its own, and its pixels put back on the screen.
#include "gfx/layers.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "gfx/internal.hpp"

namespace gfx {

using detail::g;

namespace {

ChangedRows* screenCapture = nullptr;  // a capture that was running when a layer began
ChangedRows* screenWatch = nullptr;    // and the watch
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

// Sixteen bytes as one vector (SSE2, NEON or WebAssembly's SIMD, else
// plain words): stamps are compared a block at a time.
using Block = std::uint8_t __attribute__((vector_size(16)));

bool BlockDiffers(const std::uint8_t* a, const std::uint8_t* b) {
    Block u, v;
    std::memcpy(&u, a, sizeof u);
    std::memcpy(&v, b, sizeof v);
    const Block d = u ^ v;
    std::uint64_t w[2];
    std::memcpy(w, &d, sizeof w);
    return (w[0] | w[1]) != 0;
}

// n bytes, most often a few blocks: copied a block at a time, the last
// block overlapping the one before (an inlined library copy of this size
// starts slowly).
void CopyShort(std::uint8_t* to, const std::uint8_t* from, int n) {
    if (n < 16) {
        for (int i = 0; i < n; ++i) to[i] = from[i];
        return;
    }
    Block v;
    for (int i = 0; i + 16 < n; i += 16) {
        std::memcpy(&v, from + i, sizeof v);
        std::memcpy(to + i, &v, sizeof v);
    }
    std::memcpy(&v, from + n - 16, sizeof v);
    std::memcpy(to + n - 16, &v, sizeof v);
}

unsigned layerVersions = 0;

// The stamp last put on the screen whole (by StampLayer or MoveStamp),
// where, and under which clip rectangle; g.watch then records in
// drawnSince what was drawn on the screen after it. Within the stamp's
// rows without gaps, the screen holds the stamp except there.
struct Placed {
    const Layer* layer = nullptr;
    unsigned version = 0;
    int dx = 0, dy = 0;
    int cx1 = 0, cy1 = 0, cx2 = -1, cy2 = -1;
};
Placed placed;
ChangedRows drawnSince;

void Place(const Layer& stamp, int dx, int dy) {
    placed = {&stamp, stamp.version, dx, dy, g.cx1, g.cy1, g.cx2, g.cy2};
    drawnSince.Clear();
    g.watch = &drawnSince;
}

void Unplace() {
    placed = {};
    if (g.watch == &drawnSince) g.watch = nullptr;
}

bool StillPlaced(const Layer& stamp, int dx, int dy) {
    const Placed& p = placed;
    return g.watch == &drawnSince && p.layer == &stamp && p.version == stamp.version && p.dx == dx && p.dy == dy &&
           p.cx1 == g.cx1 && p.cy1 == g.cy1 && p.cx2 == g.cx2 && p.cy2 == g.cy2;
}

// Where one stamp differs from another drawn (rdx, rdy) further: per row of
// the first, in its columns, a few spans that hold every pixel of the two
// rows' common run that differs (a superset, in blocks of 16). A block moved
// by a step differs at its ends and along its lines only: a move writes the
// new stamp there, not over its whole rows.
constexpr int kDiffSpans = 6;
struct DiffSpan {
    std::int16_t x1 = 0, x2 = -1;
};
struct StampDiff {
    const Layer* from = nullptr;
    const Layer* to = nullptr;
    unsigned fromVersion = 0, toVersion = 0;
    int rdx = 0, rdy = 0;
    unsigned lastUse = 0;
    std::array<std::uint8_t, kScreenHeight> count{};
    std::array<std::array<DiffSpan, kDiffSpans>, kScreenHeight> spans{};
};
// A held arrow key goes through at most 8 pairs of stamps each way.
constexpr std::size_t kDiffs = 8;
std::array<StampDiff, kDiffs> diffs;
unsigned diffUses = 0;

void FindDifferences(StampDiff& d) {
    const Layer& a = *d.from;
    const Layer& b = *d.to;
    d.count.fill(0);
    for (int r = a.written.first; r <= a.written.last; ++r) {
        const int rb = r - d.rdy;
        if (rb < b.written.first || rb > b.written.last) continue;
        const auto ka = static_cast<std::size_t>(r), kb = static_cast<std::size_t>(rb);
        const int x1 = std::max<int>(a.written.lo[ka], b.written.lo[kb] + d.rdx);
        const int x2 = std::min<int>(a.written.hi[ka], b.written.hi[kb] + d.rdx);
        const std::uint8_t* pa = a.pixels.data() + At(0, r);
        const std::uint8_t* pb = b.pixels.data() + At(0, rb);
        std::uint8_t& n = d.count[ka];
        auto& spans = d.spans[ka];
        for (int x = x1; x <= x2; x += 16) {
            const int e = std::min(x2, x + 15);
            bool differ = false;
            if (e - x == 15) {
                differ = BlockDiffers(pa + x, pb + (x - d.rdx));
            } else {
                for (int i = x; i <= e; ++i) differ |= pa[i] != pb[i - d.rdx];
            }
            if (!differ) continue;
            if (n > 0 && (spans[n - 1u].x2 + 1 == x || n == kDiffSpans)) {
                spans[n - 1u].x2 = static_cast<std::int16_t>(e);
            } else {
                spans[n++] = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(e)};
            }
        }
    }
}

// The differences of the two stamps, found when not kept, in the place of
// those used longest ago.
const StampDiff& DifferencesOf(const Layer& from, const Layer& to, int rdx, int rdy) {
    ++diffUses;
    StampDiff* oldest = &diffs[0];
    for (StampDiff& d : diffs) {
        if (d.from == &from && d.to == &to && d.fromVersion == from.version && d.toVersion == to.version &&
            d.rdx == rdx && d.rdy == rdy) {
            d.lastUse = diffUses;
            return d;
        }
        if (d.lastUse < oldest->lastUse) oldest = &d;
    }
    StampDiff& d = *oldest;
    d.from = &from;
    d.to = &to;
    d.fromVersion = from.version;
    d.toVersion = to.version;
    d.rdx = rdx;
    d.rdy = rdy;
    d.lastUse = diffUses;
    FindDifferences(d);
    return d;
}

// The rows of the screen that a layer moved by dy can reach, clipped.
void RowsOf(const Layer& layer, int dy, int& first, int& last) {
    first = std::max(layer.written.first + dy, g.cy1);
    last = std::min(layer.written.last + dy, g.cy2);
}

}  // namespace

void ClearLayer(Layer& layer) {
    layer.version = ++layerVersions;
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
    layer.version = ++layerVersions;
    drawing = &layer;
    g.target = layer.pixels.data();
    g.marks = &layer.written;
    screenCapture = g.capture;
    g.capture = nullptr;
    screenWatch = g.watch;
    g.watch = nullptr;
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
    g.watch = screenWatch;
    screenWatch = nullptr;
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
    Place(stamp, dx, dy);
}

void RestoreUnderStamp(const Layer& stamp, int dx, int dy, const Layer& under) {
    detail::RequireActive();
    int first = 0, last = 0;
    RowsOf(stamp, dy, first, last);
    for (int y = first; y <= last; ++y) {
        const Run run = RunOf(stamp, y, dx, dy);
        RestoreRun(stamp, y, run.x1, run.x2, run.gapped, dx, dy, under);
    }
    Unplace();
}

void MoveStamp(const Layer& from, int fromDx, int fromDy, const Layer& to, int toDx, int toDy, const Layer& under) {
    detail::RequireActive();
    int first = 0, last = 0, toFirst = 0, toLast = 0;
    RowsOf(from, fromDy, first, last);
    RowsOf(to, toDy, toFirst, toLast);
    first = std::min(first, toFirst);
    last = std::max(last, toLast);
    const StampDiff* diff =
        StillPlaced(from, fromDx, fromDy) ? &DifferencesOf(from, to, toDx - fromDx, toDy - fromDy) : nullptr;
    g.watch = nullptr;  // what drawnSince holds is from before this move
    for (int y = first; y <= last; ++y) {
        const Run old = RunOf(from, y, fromDx, fromDy);
        const Run now = RunOf(to, y, toDx, toDy);
        if (old.gapped || now.gapped || now.x1 > now.x2) {
            RestoreRun(from, y, old.x1, old.x2, old.gapped, fromDx, fromDy, under);
            StampRun(to, y, now, toDx, toDy);
            continue;
        }
        // Both runs whole: only the old one's ends beyond the new one.
        RestoreRun(from, y, old.x1, std::min(old.x2, now.x1 - 1), false, fromDx, fromDy, under);
        RestoreRun(from, y, std::max(old.x1, now.x2 + 1), old.x2, false, fromDx, fromDy, under);
        if (diff == nullptr || old.x1 > old.x2) {
            StampRun(to, y, now, toDx, toDy);
            continue;
        }
        // The screen holds the old stamp over its run: the new one is
        // written beyond it, and within it where the two differ or where
        // something else was drawn since.
        const std::uint8_t* row = to.pixels.data() + At(0, y - toDy);
        int written1 = kScreenWidth, written2 = -1;  // the row's marks, made once
        std::uint64_t blocks = 0;
        auto put = [&](int x1, int x2) {
            x1 = std::max(x1, now.x1);
            x2 = std::min(x2, now.x2);
            if (x1 > x2) return;
            written1 = std::min(written1, x1);
            written2 = std::max(written2, x2);
            blocks |= ChangedRows::BlocksOf(x1, x2);
            CopyShort(g.frame.data() + At(x1, y), row + (x1 - toDx), x2 - x1 + 1);
        };
        put(now.x1, old.x1 - 1);
        put(old.x2 + 1, now.x2);
        const int a = std::max(now.x1, old.x1), b = std::min(now.x2, old.x2);
        const auto r = static_cast<std::size_t>(y - fromDy);
        for (std::size_t k = 0; k < diff->count[r]; ++k) {
            const DiffSpan span = diff->spans[r][k];
            put(std::max(a, span.x1 + fromDx), std::min(b, span.x2 + fromDx));
        }
        drawnSince.ForEachSpan(y, [&](int x1, int x2) { put(std::max(a, x1), std::min(b, x2)); });
        if (written1 > written2) continue;
        g.marks->MarkBlocks(y, written1, written2, blocks);
        if (g.capture != nullptr) g.capture->MarkBlocks(y, written1, written2, blocks);
    }
    Place(to, toDx, toDy);
}

}  // namespace gfx
