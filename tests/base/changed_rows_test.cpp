// The record of changed pixels that the back ends upload from: each row's
// span is the widest of its marks, the bounds hold every marked row (the
// frame's edges included), a merge is the union of two records, and a
// cleared record holds nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "base/changed_rows.hpp"

namespace {

using base::ChangedRows;
using base::kFrameHeight;
using base::kFrameWidth;

constexpr int kLastRow = kFrameHeight - 1, kLastColumn = kFrameWidth - 1;

// A plain model of the record: per row, the span marked so far.
struct Spans {
    std::array<int, kFrameHeight> lo, hi;
    Spans() {
        lo.fill(kFrameWidth);
        hi.fill(-1);
    }
    void Mark(int y1, int y2, int x1, int x2) {
        for (int y = y1; y <= y2; ++y) {
            lo[static_cast<std::size_t>(y)] = std::min(lo[static_cast<std::size_t>(y)], x1);
            hi[static_cast<std::size_t>(y)] = std::max(hi[static_cast<std::size_t>(y)], x2);
        }
    }
};

// The record holds exactly the model's spans, and its bounds are the first
// and last rows marked.
void ExpectSame(const ChangedRows& got, const Spans& want) {
    int first = kFrameHeight, last = -1;
    for (int y = 0; y < kFrameHeight; ++y) {
        const auto r = static_cast<std::size_t>(y);
        const bool marked = want.lo[r] <= want.hi[r];
        ASSERT_EQ(got.RowChanged(y), marked) << "row " << y;
        if (!marked) continue;
        ASSERT_EQ(got.lo[r], want.lo[r]) << "row " << y;
        ASSERT_EQ(got.hi[r], want.hi[r]) << "row " << y;
        first = std::min(first, y);
        last = std::max(last, y);
    }
    EXPECT_EQ(got.Empty(), last < 0);
    if (last < 0) return;
    EXPECT_EQ(got.first, first);
    EXPECT_EQ(got.last, last);
}

struct Box {
    int y1, y2, x1, x2;
};

// Rectangles at random, one in three reaching the last row and one in three
// the last column; single rows go through Mark, taller ones through MarkRows.
std::vector<Box> RandomBoxes(std::uint32_t seed, int count) {
    std::mt19937 random(seed);
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) {
        int y1 = static_cast<int>(random() % kFrameHeight), y2 = static_cast<int>(random() % kFrameHeight);
        int x1 = static_cast<int>(random() % kFrameWidth), x2 = static_cast<int>(random() % kFrameWidth);
        if (random() % 2 == 0) y2 = y1;
        if (random() % 3 == 0) y2 = kLastRow;
        if (random() % 3 == 0) x2 = kLastColumn;
        boxes.push_back({std::min(y1, y2), std::max(y1, y2), std::min(x1, x2), std::max(x1, x2)});
    }
    return boxes;
}

void Apply(const std::vector<Box>& boxes, ChangedRows& rows, Spans& spans) {
    for (const Box& b : boxes) {
        if (b.y1 == b.y2) {
            rows.Mark(b.y1, b.x1, b.x2);
        } else {
            rows.MarkRows(b.y1, b.y2, b.x1, b.x2);
        }
        spans.Mark(b.y1, b.y2, b.x1, b.x2);
    }
}

TEST(ChangedRows, StartsEmpty) {
    const ChangedRows rows;
    EXPECT_TRUE(rows.Empty());
    ExpectSame(rows, Spans{});
}

// Marks on the same row widen its span on either side, never narrow it; the
// rows around it stay unmarked; the first and last rows and columns count.
TEST(ChangedRows, EachRowKeepsTheWidestSpanOfItsMarks) {
    struct Case {
        const char* name;
        std::vector<Box> boxes;
    };
    const Case cases[] = {
        {"one pixel", {{7, 7, 3, 3}}},
        {"wider on the left, then on the right", {{10, 10, 5, 8}, {10, 10, 2, 6}, {10, 10, 7, 12}}},
        {"inside an earlier mark", {{10, 10, 2, 12}, {10, 10, 5, 6}}},
        {"the last row and column", {{kLastRow, kLastRow, kLastColumn, kLastColumn}}},
        {"rows up to the last", {{470, kLastRow, 600, kLastColumn}, {kLastRow, kLastRow, 0, 3}}},
        {"rows over a marked row", {{20, 20, 100, 110}, {15, 25, 105, 200}}},
        {"the first row and column", {{0, 3, 0, 0}, {0, 0, 9, 9}}},
        {"two rows apart", {{100, 100, 1, 1}, {300, 300, 2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangedRows rows;
        Spans spans;
        Apply(c.boxes, rows, spans);
        ExpectSame(rows, spans);
    }
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        ChangedRows rows;
        Spans spans;
        Apply(RandomBoxes(seed, 12), rows, spans);
        ExpectSame(rows, spans);
    }
}

// Merging a record into another leaves the union of their spans, whichever
// holds the frame's last row, and an empty record changes nothing.
TEST(ChangedRows, MergeIsTheUnionOfTwoRecords) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        const auto a = RandomBoxes(seed, static_cast<int>(seed % 6));
        const auto b = RandomBoxes(seed + 1000, static_cast<int>(seed % 4 + 1));
        ChangedRows one, other;
        Spans spans;
        Apply(a, one, spans);
        Apply(b, other, spans);
        one.Merge(other);
        ExpectSame(one, spans);
        one.Merge(ChangedRows{});
        ExpectSame(one, spans);
    }
    // The frame's last pixel alone, merged into rows above it and into nothing.
    ChangedRows corner, top, empty;
    corner.Mark(kLastRow, kLastColumn, kLastColumn);
    top.MarkRows(0, 5, 1, 2);
    Spans both, alone;
    both.Mark(0, 5, 1, 2);
    both.Mark(kLastRow, kLastRow, kLastColumn, kLastColumn);
    alone.Mark(kLastRow, kLastRow, kLastColumn, kLastColumn);
    top.Merge(corner);
    ExpectSame(top, both);
    empty.Merge(corner);
    ExpectSame(empty, alone);
}

TEST(ChangedRows, AllIsEveryPixel) {
    Spans spans;
    spans.Mark(0, kLastRow, 0, kLastColumn);
    ExpectSame(ChangedRows::All(), spans);
}

// A cleared record holds nothing, the last row included, and what is marked
// afterwards stands alone.
TEST(ChangedRows, ClearForgetsEveryRow) {
    ChangedRows rows = ChangedRows::All();
    rows.Clear();
    ExpectSame(rows, Spans{});
    Spans spans;
    Apply(RandomBoxes(7, 10), rows, spans);
    rows.Clear();
    ExpectSame(rows, Spans{});
    rows.Mark(200, 300, 310);
    Spans after;
    after.Mark(200, 200, 300, 310);
    ExpectSame(rows, after);
}

// Convert writes the table's entry for each changed pixel's colour (its low
// four bits), leaves the rest of the image alone, and reports the columns
// that any row changed.
TEST(ChangedRows, ConvertWritesTheChangedPixelsOnly) {
    base::Frame frame;
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7 % 256);
    std::array<std::uint32_t, 16> table{};
    for (std::uint32_t c = 0; c < 16; ++c) table[c] = 0x1000 + c;
    constexpr std::uint32_t kUntouched = 0xDEAD;

    struct Case {
        const char* name;
        std::vector<Box> boxes;
        int left, right;
    };
    const Case cases[] = {
        {"nothing", {}, kFrameWidth, -1},
        {"the last row's last pixel", {{kLastRow, kLastRow, kLastColumn, kLastColumn}}, kLastColumn, kLastColumn},
        {"rows of different widths", {{3, 9, 20, 30}, {5, 5, 10, 12}, {kLastRow, kLastRow, 25, 40}}, 10, 40},
        {"the whole frame", {{0, kLastRow, 0, kLastColumn}}, 0, kLastColumn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangedRows rows;
        Spans spans;
        Apply(c.boxes, rows, spans);
        std::vector<std::uint32_t> out(frame.size(), kUntouched);
        int left = 12345, right = 12345;
        rows.Convert(frame, table, out.data(), left, right);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        for (int y = 0; y < kFrameHeight; ++y) {
            for (int x = 0; x < kFrameWidth; ++x) {
                const auto i = static_cast<std::size_t>(y * kFrameWidth + x);
                const bool changed = x >= spans.lo[static_cast<std::size_t>(y)] && x <= spans.hi[static_cast<std::size_t>(y)];
                ASSERT_EQ(out[i], changed ? table[frame[i] & 15u] : kUntouched) << x << "," << y;
            }
        }
    }
}

}  // namespace
