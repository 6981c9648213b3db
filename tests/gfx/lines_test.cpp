// Lines: symmetry, styles, thickness, rectangles, polylines, the current
// position and clipping.
#include <algorithm>
#include <random>
#include <vector>

#include "gfx/internal.hpp"
#include "gfx_fixture.hpp"

namespace {

using gfxtest::BoundsOf;
using gfxtest::CountOf;
using gfxtest::Px;
using gfxtest::SetPixels;

// SetUp enters graphics mode afresh for each test, so a test starts with colour 15, a solid
// one-pixel line and the full-screen viewport. The counts of colour 15 below rely on this.
class Lines : public gfxtest::Gfx {};

TEST_F(Lines, EveryLineSetsTheSamePixelsInBothDirections) {
    // The fixed seed repeats the same lines on each run with the same standard library. The ranges
    // reach 60 pixels or more beyond the screen, so clipped lines are compared too.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> xs(-60, 700);
    std::uniform_int_distribution<int> ys(-60, 540);
    const int styles[][2] = {{gfx::kSolidLine, 1}, {gfx::kDottedLine, 1}, {gfx::kSolidLine, 3}, {gfx::kDottedLine, 3}};
    for (const auto& st : styles) {
        gfx::setlinestyle(st[0], 0, st[1]);
        for (int k = 0; k < 150; ++k) {
            const int x1 = xs(rng), y1 = ys(rng);
            int x2 = xs(rng), y2 = ys(rng);
            // Equal differences in x and y make the slope exactly 1: with y going from 100 to 40,
            // an x1 of 200 gives an x2 of 140.
            if (k % 5 == 0) x2 = x1 + (y2 - y1);  // exact diagonals too
            // With slope one half, the ideal line passes midway between two rows at every other
            // column: (0,0)-(10,5) is at y = 0.5 when x = 1. There the two directions could round
            // differently. When both conditions hold, as for k = 35, this step comes last and
            // decides the slope.
            if (k % 7 == 0) y2 = y1 + (x2 - x1) / 2;  // ties in the error term
            Blank();
            gfx::line(x1, y1, x2, y2);
            const auto forward = SetPixels();
            Blank();
            gfx::line(x2, y2, x1, y1);
            EXPECT_EQ(SetPixels(), forward) << "style " << st[0] << " thickness " << st[1] << ": (" << x1 << ","
                                            << y1 << ")-(" << x2 << "," << y2 << ")";
        }
    }
}

// A thin line with both ends inside the clip rectangle is written without
// clip tests (and as a span when horizontal or vertical); it must set the
// pixels that the clipped path sets.
TEST_F(Lines, LinesInsideTheClipSetTheSamePixelsAsTheClippedPath) {
    std::mt19937 rng(77);
    // The set includes a pattern with all bits on, one with none, which must draw nothing, and one
    // with only the two outermost bits on.
    const std::uint16_t patterns[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8, 0x8001, 0x0000};
    gfx::setviewport(5, 35, 635, 438, true);  // the drawing area: ends on all its borders too
    // The ranges are the viewport's corners in screen coordinates, so each end lies inside the
    // clip rectangle or on its border.
    std::uniform_int_distribution<int> xs(5, 635);
    std::uniform_int_distribution<int> ys(35, 438);
    std::uniform_int_distribution<int> shortRun(0, 3);
    for (const std::uint16_t pattern : patterns) {
        for (int k = 0; k < 120; ++k) {
            const int x1 = xs(rng), y1 = ys(rng);
            int x2 = xs(rng), y2 = ys(rng);
            // Remainders 4 and 5 keep the random end point, giving lines of general slope.
            switch (k % 6) {
                case 0: y2 = y1; break;                                     // horizontal
                case 1: x2 = x1; break;                                     // vertical
                case 2: x2 = std::clamp(x1 + (y2 - y1), 5, 635); break;     // about 45 degrees
                case 3: x2 = x1 + shortRun(rng); y2 = y1 + shortRun(rng); break;  // a few pixels
                default: break;
            }
            // A short run may step past the border, for example from x = 635 to 638. Pulling the
            // end back keeps both ends inside, which the path without clip tests depends on.
            y2 = std::clamp(y2, 35, 438);
            x2 = std::clamp(x2, 5, 635);
            std::vector<std::uint8_t> clipped;
            // The order matters: the clipped path runs first and fills the reference frame, then
            // the second round draws the same line and compares with it.
            for (const bool inside : {false, true}) {
                Blank();
                // Blank() has just set the full-screen viewport, so the drawing area has to be
                // selected again before each line.
                gfx::setviewport(5, 35, 635, 438, true);
                if (inside) {
                    gfx::detail::DrawLine(x1, y1, x2, y2, 9, pattern, false);
                    // The whole frame is compared, so a stray pixel anywhere counts as a
                    // difference. ASSERT ends the test at the first line that differs.
                    ASSERT_EQ(std::vector<std::uint8_t>(gfx::screen().begin(), gfx::screen().end()), clipped)
                        << "pattern " << pattern << ": (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
                } else {
                    gfx::detail::DrawLineClipped(x1, y1, x2, y2, 9, pattern, false);
                    clipped.assign(gfx::screen().begin(), gfx::screen().end());
                }
            }
        }
    }
}

TEST_F(Lines, SolidLineIsExactAndIncludesBothEnds) {
    gfx::line(10, 20, 19, 20);
    EXPECT_EQ(CountOf(15), 10);
    EXPECT_EQ(Px(10, 20), 15);
    EXPECT_EQ(Px(19, 20), 15);
    EXPECT_EQ(Px(9, 20), 0);
    EXPECT_EQ(Px(20, 20), 0);
    Blank();
    // x changes by 10 and y by 5, so the line steps along x and sets 11 pixels, not one for every
    // step in both directions.
    gfx::line(100, 100, 110, 105);  // one pixel per column
    EXPECT_EQ(CountOf(15), 11);
    EXPECT_EQ(Px(100, 100), 15);
    EXPECT_EQ(Px(110, 105), 15);
    Blank();
    // A line of no length still sets its one point.
    gfx::line(50, 50, 50, 50);
    EXPECT_EQ(CountOf(15), 1);
}

TEST_F(Lines, DottedLineFollowsAFixedOnOffPattern) {
    gfx::setlinestyle(gfx::kDottedLine, 0, gfx::kNormWidth);
    // The 32 columns hold eight groups of 2 on and 2 off, which makes 16 set pixels.
    gfx::line(0, 10, 31, 10);
    int on = 0;
    for (int x = 0; x < 32; ++x) on += Px(x, 10) != 0;
    EXPECT_EQ(on, 16);
    // 2 on, 2 off from the left end
    EXPECT_NE(Px(0, 10), 0);
    EXPECT_NE(Px(1, 10), 0);
    EXPECT_EQ(Px(2, 10), 0);
    EXPECT_EQ(Px(3, 10), 0);
    EXPECT_NE(Px(4, 10), 0);
}

TEST_F(Lines, ThickLinesCoverThreeRowsOrThreeColumns) {
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    // x changes by 10 and y by 2, so each of the 11 columns gets three pixels, 33 in all. The rows
    // run from 10 - 1 to 12 + 1.
    gfx::line(10, 10, 20, 12);  // more horizontal: rows y-1..y+1
    const auto h = BoundsOf(15);
    EXPECT_EQ(h.x1, 10);
    EXPECT_EQ(h.x2, 20);
    EXPECT_EQ(h.y1, 9);
    EXPECT_EQ(h.y2, 13);
    EXPECT_EQ(h.count, 33);
    Blank();
    // Here y changes more: 41 rows of three pixels, with columns from 100 - 1 to 102 + 1.
    gfx::line(100, 100, 102, 140);  // more vertical: columns x-1..x+1
    const auto v = BoundsOf(15);
    EXPECT_EQ(v.y1, 100);
    EXPECT_EQ(v.y2, 140);
    EXPECT_EQ(v.x1, 99);
    EXPECT_EQ(v.x2, 103);
    EXPECT_EQ(v.count, 41 * 3);
    Blank();
    // With both differences equal to 10 the choice shows at the start: the box begins at column
    // 199 but at row 200. Thickening by rows would give 200 and 199.
    gfx::line(200, 200, 210, 210);  // a diagonal counts as vertical
    EXPECT_EQ(BoundsOf(15).x1, 199);
    EXPECT_EQ(BoundsOf(15).y1, 200);
    EXPECT_EQ(CountOf(15), 11 * 3);  // one row of three per step
}

TEST_F(Lines, ThickRectangleCoversOnePixelBeyondItsCorners) {
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    gfx::rectangle(169, 169, 469, 249);  // the quit box
    for (int x = 168; x <= 470; ++x) EXPECT_EQ(Px(x, 169), 15) << x;  // top edge row, both ends widened
    for (int y = 168; y <= 170; ++y) EXPECT_EQ(Px(300, y), 15) << y;
    EXPECT_EQ(Px(300, 167), 0);
    EXPECT_EQ(Px(300, 171), 0);
    for (int x = 168; x <= 170; ++x) EXPECT_EQ(Px(x, 200), 15) << x;
    EXPECT_EQ(Px(167, 200), 0);
    EXPECT_EQ(Px(171, 200), 0);
    EXPECT_EQ(Px(471, 200), 0);
    EXPECT_EQ(Px(470, 200), 15);
    const auto b = BoundsOf(15);
    EXPECT_EQ(b.x1, 168);
    EXPECT_EQ(b.x2, 470);
    EXPECT_EQ(b.y1, 168);
    EXPECT_EQ(b.y2, 250);
    // a full band: the outer corners too, and nothing else
    EXPECT_EQ(Px(168, 168), 15);
    EXPECT_EQ(Px(470, 168), 15);
    EXPECT_EQ(Px(168, 250), 15);
    EXPECT_EQ(Px(470, 250), 15);
    // The outer box spans 168 to 470 by 168 to 250, which is 303 x 83; the hole spans 171 to 467
    // by 171 to 247, which is 297 x 77. The difference is 2280 pixels.
    EXPECT_EQ(b.count, 303 * 83 - 297 * 77);
    // drawn again in colour 0 it leaves nothing
    gfx::setcolor(0);
    gfx::rectangle(169, 169, 469, 249);
    EXPECT_EQ(BoundsOf().count, 0);
}

TEST_F(Lines, ThinRectangleIsTheFourEdges) {
    gfx::rectangle(3, 3, 636, 476);
    // Each horizontal edge has 636 - 3 + 1 = 634 pixels. The vertical edges have 474, less the two
    // corners already counted, so 472.
    EXPECT_EQ(CountOf(15), 2 * 634 + 2 * 472);
    EXPECT_EQ(Px(3, 3), 15);
    EXPECT_EQ(Px(636, 476), 15);
    EXPECT_EQ(Px(4, 4), 0);
}

TEST_F(Lines, DrawpolyDoesNotClose) {
    const gfx::Point open[] = {{10, 10}, {60, 10}, {60, 60}};
    gfx::drawpoly(open);
    EXPECT_EQ(Px(35, 10), 15);
    EXPECT_EQ(Px(60, 35), 15);
    EXPECT_EQ(Px(35, 35), 0);  // on the closing diagonal, which is not drawn
    Blank();
    const gfx::Point band[] = {{25, 180}, {145, 180}, {175, 210}, {25, 210}, {25, 180}};
    gfx::drawpoly(band);
    EXPECT_EQ(Px(25, 195), 15);  // the closing edge comes from the fifth point
    // This is the midpoint of the slanted edge from (145, 180) to (175, 210).
    EXPECT_EQ(Px(160, 195), 15);
}

TEST_F(Lines, LineLeavesTheCurrentPositionLinetoMovesIt) {
    gfx::moveto(10, 20);
    EXPECT_EQ(gfx::getx(), 10);
    EXPECT_EQ(gfx::gety(), 20);
    gfx::line(100, 100, 200, 100);
    EXPECT_EQ(gfx::getx(), 10);
    EXPECT_EQ(gfx::gety(), 20);
    gfx::lineto(30, 20);
    EXPECT_EQ(gfx::getx(), 30);
    EXPECT_EQ(gfx::gety(), 20);
    EXPECT_EQ(Px(10, 20), 15);
    EXPECT_EQ(Px(30, 20), 15);
    gfx::lineto(30, 40);
    EXPECT_EQ(Px(30, 40), 15);
    // Selecting a viewport also returns the current position to the new origin.
    gfx::setviewport(5, 35, 635, 438, true);
    EXPECT_EQ(gfx::getx(), 0);
    EXPECT_EQ(gfx::gety(), 0);
}

TEST_F(Lines, LinesAreClippedToTheScreen) {
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    // Both ends are far outside, yet the line crosses the screen: it enters at the left edge near
    // row 333 and leaves at the bottom near column 218.
    gfx::line(-5000, -3000, 7000, 5000);
    gfx::line(0, 0, 639, 479);
    // A thick line on the last row would cover rows 478 to 480; row 480 is cut off and row 478
    // remains.
    gfx::line(-10, 479, 700, 479);
    EXPECT_EQ(Px(0, 479), 15);
    EXPECT_EQ(Px(639, 478), 15);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    gfx::line(-100, -100, -10, -10);  // wholly outside
    gfx::line(1000, 10, 2000, 10);
}

TEST_F(Lines, LinesAreClippedToTheViewport) {
    gfx::setviewport(5, 35, 635, 438, true);
    gfx::line(-10, 403, 700, 403);  // the viewport's bottom row, screen row 438
    gfx::line(-10, 404, 700, 404);  // below it: cut off
    // The origin is (5, 35), so this is screen column 105 from row 415 down to 535, cut after row
    // 438.
    gfx::line(100, 380, 100, 500);
    for (int x = 5; x <= 635; ++x) EXPECT_EQ(Px(x, 438), 15) << x;
    EXPECT_EQ(Px(4, 438), 0);
    EXPECT_EQ(Px(636, 438), 0);
    for (int x = 0; x < 640; ++x) EXPECT_EQ(Px(x, 439), 0) << x;
    EXPECT_EQ(Px(105, 415), 15);
    EXPECT_EQ(Px(105, 439), 0);
    EXPECT_EQ(BoundsOf(15).y2, 438);
}

TEST_F(Lines, ClippingOffDrawsOutsideTheViewportButInsideTheScreen) {
    gfx::setviewport(100, 100, 200, 200, false);
    // Shifted by the origin (100, 100), the line runs from column 0 to 400 on row 100, well beyond
    // the viewport on both sides.
    gfx::line(-100, 0, 300, 0);
    EXPECT_EQ(Px(0, 100), 15);
    EXPECT_EQ(Px(400, 100), 15);
    EXPECT_EQ(Px(401, 100), 0);
    // Columns -400 to 1100 on row 110; with viewport clipping off, the screen edges still cut it.
    gfx::line(-500, 10, 1000, 10);
    EXPECT_EQ(Px(639, 110), 15);
}

TEST_F(Lines, ViewportsShiftOriginAndClearOnlyThemselves) {
    gfx::setcolor(14);
    // This line lies above the viewport chosen next. It is there to show at the end that neither
    // bar nor clearviewport reaches outside.
    gfx::line(0, 0, 639, 0);
    gfx::setviewport(5, 35, 635, 438, true);
    // 640 is one past the last column. The refused call also asks for clipping off, so the clip
    // check below shows that no part of it was taken over.
    gfx::setviewport(5, 35, 640, 438, false);  // refused: the settings stay
    gfx::ViewPortType v{};
    gfx::getviewsettings(v);
    EXPECT_EQ(v.left, 5);
    EXPECT_EQ(v.top, 35);
    EXPECT_EQ(v.right, 635);
    EXPECT_EQ(v.bottom, 438);
    EXPECT_TRUE(v.clip);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrError);
    gfx::putpixel(0, 0, 12);
    EXPECT_EQ(Px(5, 35), 12);
    EXPECT_EQ(gfx::getpixel(0, 0), 12);
    // Screen (0, 0), where the line in colour 14 was drawn.
    EXPECT_EQ(gfx::getpixel(-5, -35), 14);  // getpixel is viewport-relative, not clipped
    // Column 705 is outside the screen, which is reported as -1 because 0 is a real colour.
    EXPECT_EQ(gfx::getpixel(700, 0), -1);
    gfx::setfillstyle(gfx::kSolidFill, 9);
    gfx::bar(-50, -50, 1000, 1000);
    EXPECT_EQ(gfxtest::BoundsOf(9).x1, 5);
    EXPECT_EQ(gfxtest::BoundsOf(9).y2, 438);
    // Columns 5 to 635 are 631 and rows 35 to 438 are 404.
    EXPECT_EQ(gfxtest::CountOf(9), 631 * 404);  // the whole viewport, the pixel set above included
    gfx::clearviewport();
    EXPECT_EQ(gfxtest::CountOf(9), 0);
    EXPECT_EQ(gfxtest::CountOf(12), 0);
    EXPECT_EQ(gfxtest::CountOf(14), 640);
}

TEST_F(Lines, InvalidViewportIsRefused) {
    gfx::setviewport(10, 10, 20, 20, true);
    gfx::setviewport(-1, 0, 700, 479, true);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrError);
    // The pixel lands at screen (10, 10), so the earlier viewport's origin is still in force.
    gfx::putpixel(0, 0, 15);
    EXPECT_EQ(Px(10, 10), 15);
}

// Write modes 1 and 2 are both requested, and a line drawn over itself keeps its 41 pixels each
// time.
TEST_F(Lines, WriteModeKeepsOverwriting) {
    gfx::setwritemode(2);
    gfx::line(10, 10, 50, 10);
    gfx::line(10, 10, 50, 10);  // exclusive-or would erase it again
    EXPECT_EQ(CountOf(15), 41);
    gfx::setwritemode(1);
    gfx::line(10, 10, 50, 10);
    EXPECT_EQ(CountOf(15), 41);
}

TEST_F(Lines, RefusedLineStylesKeepTheOldOne) {
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    gfx::setlinestyle(gfx::kSolidLine, 0, 2);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrError);
    // The width 1 is valid but the style is not. Had the width alone been taken over, the line
    // below would have 11 pixels instead of 33.
    gfx::setlinestyle(7, 0, 1);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrError);
    gfx::line(10, 10, 20, 10);
    EXPECT_EQ(CountOf(15), 33);  // still thick
}

}  // namespace
