// Which pixels of the frame may have changed: the graphics layer records
// them as it draws, and the back ends convert and upload only those.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "base/frame.hpp"

namespace base {

// Columns are also marked in blocks of this many: a row may change in a
// few places far apart (a moved block's two ends), and the back ends show
// only the blocks marked, cut to lo..hi.
inline constexpr int kChangedBlock = 16;
inline constexpr int kChangedBlocks = (kFrameWidth + kChangedBlock - 1) / kChangedBlock;
static_assert(kChangedBlocks <= 64, "a row's blocks are the bits of one word");

// Per row, the columns lo..hi that may have been written (a superset: a
// line marks its bounding box on each of its rows), and in `blocks` the
// blocks of kChangedBlock columns that hold them (bit b: the columns from
// kChangedBlock * b); rows first..last hold all marks. Nothing is marked
// when first > last.
struct ChangedRows {
    int first = kFrameHeight;
    int last = -1;
    std::array<std::int16_t, kFrameHeight> lo;
    std::array<std::int16_t, kFrameHeight> hi;
    std::array<std::uint64_t, kFrameHeight> blocks;

    ChangedRows() {
        lo.fill(kFrameWidth);
        hi.fill(-1);
        blocks.fill(0);
    }
    bool Empty() const { return first > last; }
    bool RowChanged(int y) const { return lo[static_cast<std::size_t>(y)] <= hi[static_cast<std::size_t>(y)]; }

    // The bits of the blocks that hold columns x1..x2 (0 <= x1 <= x2).
    static std::uint64_t BlocksOf(int x1, int x2) {
        const int a = x1 / kChangedBlock, b = x2 / kChangedBlock;
        return ((std::uint64_t{2} << b) - 1) & ~((std::uint64_t{1} << a) - 1);
    }

    // x1 <= x2, all on the screen.
    void Mark(int y, int x1, int x2) {
        const auto r = static_cast<std::size_t>(y);
        if (x1 < lo[r]) lo[r] = static_cast<std::int16_t>(x1);
        if (x2 > hi[r]) hi[r] = static_cast<std::int16_t>(x2);
        blocks[r] |= BlocksOf(x1, x2);
        if (y < first) first = y;
        if (y > last) last = y;
    }
    // Row y: columns x1..x2 (x1 <= x2), of them only the blocks `within`.
    void MarkBlocks(int y, int x1, int x2, std::uint64_t within) {
        const auto r = static_cast<std::size_t>(y);
        if (x1 < lo[r]) lo[r] = static_cast<std::int16_t>(x1);
        if (x2 > hi[r]) hi[r] = static_cast<std::int16_t>(x2);
        blocks[r] |= within;
        if (y < first) first = y;
        if (y > last) last = y;
    }
    // Rows y1..y2 (y1 <= y2), columns x1..x2 on each.
    void MarkRows(int y1, int y2, int x1, int x2) {
        // In 16 bits throughout, so that the loops run eight rows at a time.
        const auto a = static_cast<std::int16_t>(x1), b = static_cast<std::int16_t>(x2);
        std::int16_t* l = lo.data();
        std::int16_t* h = hi.data();
        for (int y = y1; y <= y2; ++y) l[y] = l[y] < a ? l[y] : a;
        for (int y = y1; y <= y2; ++y) h[y] = h[y] > b ? h[y] : b;
        const std::uint64_t m = BlocksOf(x1, x2);
        std::uint64_t* k = blocks.data();
        for (int y = y1; y <= y2; ++y) k[y] |= m;
        if (y1 < first) first = y1;
        if (y2 > last) last = y2;
    }
    void Merge(const ChangedRows& other) {
        for (int y = other.first; y <= other.last; ++y) {
            const auto r = static_cast<std::size_t>(y);
            if (other.lo[r] > other.hi[r]) continue;
            const std::uint64_t mine = blocks[r];
            Mark(y, other.lo[r], other.hi[r]);
            blocks[r] = mine | other.blocks[r];
        }
    }
    // The columns of row y marked: the runs of marked blocks, cut to lo..hi,
    // left to right, as span(x1, x2).
    template <class Span>
    void ForEachSpan(int y, Span span) const {
        const auto r = static_cast<std::size_t>(y);
        if (lo[r] > hi[r]) return;
        std::uint64_t bits = blocks[r];
        while (bits != 0) {
            const int a = std::countr_zero(bits);
            const int n = std::countr_one(bits >> a);
            bits = a + n >= 64 ? 0 : bits & ~((std::uint64_t{1} << (a + n)) - 1);
            const int x1 = std::max<int>(a * kChangedBlock, lo[r]);
            const int x2 = std::min<int>((a + n) * kChangedBlock - 1, hi[r]);
            if (x1 <= x2) span(x1, x2);
        }
    }
    // Every pixel of the frame.
    static ChangedRows All() {
        ChangedRows all;
        all.MarkRows(0, kFrameHeight - 1, 0, kFrameWidth - 1);
        return all;
    }
    // Writes table[colour] of each changed pixel of the frame into out (an
    // image of the frame's size), and sets left..right to the columns that
    // any row changed (left > right when none did).
    template <class Pixel>
    void Convert(const Frame& frame, const std::array<Pixel, 16>& table, Pixel* out, int& left, int& right) const {
        left = kFrameWidth;
        right = -1;
        for (int y = first; y <= last; ++y) {
            const auto r = static_cast<std::size_t>(y);
            if (lo[r] > hi[r]) continue;
            if (lo[r] < left) left = lo[r];
            if (hi[r] > right) right = hi[r];
            const std::size_t at = r * kFrameWidth;
            ForEachSpan(y, [&](int x1, int x2) {
                for (int x = x1; x <= x2; ++x) {
                    out[at + static_cast<std::size_t>(x)] = table[frame[at + static_cast<std::size_t>(x)] & 15u];
                }
            });
        }
    }
    void Clear() {
        for (int y = first; y <= last; ++y) {
            lo[static_cast<std::size_t>(y)] = kFrameWidth;
            hi[static_cast<std::size_t>(y)] = -1;
            blocks[static_cast<std::size_t>(y)] = 0;
        }
        first = kFrameHeight;
        last = -1;
    }
};

}  // namespace base
