// Drawing into part of the screen: a clip narrowed to a box must show
// exactly the box's part of what the whole drawing shows; clearbox blanks a
// box; pattern spans of every length and phase follow the pattern.
#include <random>
#include <vector>

#include "gfx/changed.hpp"
#include "gfx/internal.hpp"
#include "gfx_fixture.hpp"

namespace {

using gfxtest::Px;

class ClipBox : public gfxtest::Gfx {
protected:
    static std::vector<std::uint8_t> Screen() { return {gfx::screen().begin(), gfx::screen().end()}; }

    // Every pixel inside the box (screen coordinates) is as in `whole`, every
    // other one 0, and the record of changes covers the box's changed pixels.
    static void ExpectBoxOf(const std::vector<std::uint8_t>& whole, int x1, int y1, int x2, int y2,
                            const char* what) {
        const auto& marks = gfx::Changed();
        for (int y = 0; y < gfx::kScreenHeight; ++y)
            for (int x = 0; x < gfx::kScreenWidth; ++x) {
                const bool in = x >= x1 && x <= x2 && y >= y1 && y <= y2;
                const int want = in ? whole[static_cast<std::size_t>(y) * gfx::kScreenWidth + x] : 0;
                ASSERT_EQ(Px(x, y), want) << what << " at " << x << "," << y;
                if (want != 0) {
                    const auto r = static_cast<std::size_t>(y);
                    ASSERT_TRUE(marks.lo[r] <= x && x <= marks.hi[r]) << what << " unmarked at " << x << "," << y;
                }
            }
    }
};

TEST_F(ClipBox, LinesAndFillsInANarrowedClipShowTheBoxOfTheWholeDrawing) {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> xs(-40, 680), ys(-40, 520);
    const int styles[][2] = {{gfx::kSolidLine, 1}, {gfx::kDottedLine, 1}, {gfx::kSolidLine, 3}, {gfx::kDashedLine, 3}};
    // Boxes in viewport coordinates of the drawing area's viewport (5, 35).
    const int boxes[][4] = {{100, 50, 300, 200}, {0, 0, 0, 403}, {-20, 390, 700, 500}, {310, 10, 315, 10}};
    for (const auto& box : boxes)
        for (const auto& st : styles)
            for (int k = 0; k < 40; ++k) {
                int x1 = xs(rng), y1 = ys(rng), x2 = xs(rng), y2 = ys(rng);
                if (k % 4 == 0) y2 = y1;  // horizontal and vertical lines take their own way
                if (k % 4 == 1) x2 = x1;
                const gfx::Point tri[] = {{static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1)},
                                          {static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)},
                                          {static_cast<std::int16_t>((x1 + 3 * x2) / 4), static_cast<std::int16_t>(y1 + 90)},
                                          {static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1)}};
                auto draw = [&] {
                    gfx::setlinestyle(st[0], 0, st[1]);
                    gfx::setcolor(9);
                    gfx::line(x1, y1, x2, y2);
                    gfx::setcolor(14);
                    gfx::setfillstyle(k % 3 == 0 ? gfx::kSolidFill : 2 + k % 10, 4);
                    gfx::fillpoly(tri);
                    gfx::bar(x2, y2, x2 + 37, y2 + 11);
                };
                Blank();
                gfx::setviewport(5, 35, 635, 438, true);
                draw();
                const auto whole = Screen();

                Blank();
                gfx::ForgetChanged();
                gfx::setviewport(5, 35, 635, 438, true);
                const gfx::ClipBox kept = gfx::narrowclip(box[0], box[1], box[2], box[3]);
                draw();
                // The box's part of the drawing area, in screen coordinates.
                const int bx1 = std::max(box[0] + 5, 5), by1 = std::max(box[1] + 35, 35);
                const int bx2 = std::min(box[2] + 5, 635), by2 = std::min(box[3] + 35, 438);
                ExpectBoxOf(whole, bx1, by1, bx2, by2, "narrowed");
                if (HasFatalFailure()) return;

                // Put back, the clip is the viewport's again.
                gfx::restoreclip(kept);
                Blank();
                gfx::setviewport(5, 35, 635, 438, true);
                (void)gfx::narrowclip(box[0], box[1], box[2], box[3]);
                gfx::restoreclip(kept);
                draw();
                ASSERT_EQ(Screen(), whole) << "after restoreclip";
            }
}

TEST_F(ClipBox, ClearboxBlanksItsBoxInsideTheClipAndKeepsTheFillStyle) {
    gfx::setfillstyle(gfx::kSolidFill, 12);
    gfx::bar(0, 0, 639, 479);
    const auto red = Screen();
    std::vector<std::uint8_t> boxOnly(red.size(), 12);
    gfx::setviewport(5, 35, 635, 438, true);
    gfx::setfillstyle(gfx::kCloseDotFill, 3);
    gfx::ForgetChanged();
    gfx::clearbox(620, 390, 600, 500);  // corners in either order, beyond the viewport's bottom
    for (int y = 0; y < gfx::kScreenHeight; ++y)
        for (int x = 0; x < gfx::kScreenWidth; ++x) {
            const bool in = x >= 605 && x <= 625 && y >= 425 && y <= 438;
            ASSERT_EQ(Px(x, y), in ? 0 : 12) << x << "," << y;
        }
    const auto& marks = gfx::Changed();
    EXPECT_EQ(marks.first, 425);
    EXPECT_EQ(marks.last, 438);
    EXPECT_EQ(marks.lo[430], 605);
    EXPECT_EQ(marks.hi[430], 625);
    gfx::clearbox(700, 0, 800, 10);  // outside the clip: nothing
    EXPECT_EQ(marks.last, 438);
    gfx::bar(0, 0, 7, 7);  // the fill style is still close dots in colour 3
    int dots = 0;
    for (int y = 35; y < 43; ++y)
        for (int x = 5; x < 13; ++x) dots += Px(x, y) == 3;
    EXPECT_EQ(dots, 8);
}

// Spans of every length from every column phase, on rows of every phase,
// against the pattern as a whole-screen fill lays it.
TEST_F(ClipBox, PatternSpansOfEveryLengthAndPhaseFollowThePattern) {
    for (const int pattern : {2, 6, 9, 11}) {
        gfx::setfillstyle(pattern, 13);
        gfx::bar(0, 0, 639, 479);
        const auto whole = Screen();
        for (int y = 0; y < 8; ++y)
            for (int x1 = 64; x1 < 72; ++x1)
                for (int len = 1; len <= 80; ++len) {
                    const int row = 100 + y;
                    gfx::setfillstyle(gfx::kSolidFill, 15);
                    gfx::bar(0, row, 639, row);
                    gfx::setfillstyle(pattern, 13);
                    gfx::bar(x1, row, x1 + len - 1, row);
                    for (int x = 60; x < 160; ++x) {
                        const bool in = x >= x1 && x < x1 + len;
                        const int want = in ? whole[static_cast<std::size_t>(row) * gfx::kScreenWidth + x] : 15;
                        ASSERT_EQ(Px(x, row), want)
                            << "pattern " << pattern << " span " << x1 << "+" << len << " at " << x << "," << row;
                    }
                }
    }
}

}  // namespace
