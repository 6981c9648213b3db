// Which pixels of the frame may have changed: the graphics layer records
// them as it draws, and the back ends convert and upload only those.
#pragma once

#include <array>
#include <cstdint>

#include "base/frame.hpp"

namespace base {

// Per row, the columns lo..hi that may have been written (a superset: a
// line marks its bounding box on each of its rows); rows first..last hold
// all marks. Nothing is marked when first > last.
struct ChangedRows {
    int first = kFrameHeight;
    int last = -1;
    std::array<std::int16_t, kFrameHeight> lo;
    std::array<std::int16_t, kFrameHeight> hi;

    ChangedRows() {
        lo.fill(kFrameWidth);
        hi.fill(-1);
    }
    bool Empty() const { return first > last; }
    bool RowChanged(int y) const { return lo[static_cast<std::size_t>(y)] <= hi[static_cast<std::size_t>(y)]; }

    // x1 <= x2, all on the screen.
    void Mark(int y, int x1, int x2) {
        const auto r = static_cast<std::size_t>(y);
        if (x1 < lo[r]) lo[r] = static_cast<std::int16_t>(x1);
        if (x2 > hi[r]) hi[r] = static_cast<std::int16_t>(x2);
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
        if (y1 < first) first = y1;
        if (y2 > last) last = y2;
    }
    void Merge(const ChangedRows& other) {
        for (int y = other.first; y <= other.last; ++y) {
            const auto r = static_cast<std::size_t>(y);
            if (other.lo[r] > other.hi[r]) continue;
            Mark(y, other.lo[r], other.hi[r]);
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
            for (int x = lo[r]; x <= hi[r]; ++x) out[at + static_cast<std::size_t>(x)] = table[frame[at + static_cast<std::size_t>(x)] & 15u];
        }
    }
    void Clear() {
        for (int y = first; y <= last; ++y) {
            lo[static_cast<std::size_t>(y)] = kFrameWidth;
            hi[static_cast<std::size_t>(y)] = -1;
        }
        first = kFrameHeight;
        last = -1;
    }
};

}  // namespace base
