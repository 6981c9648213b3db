// Fills: bar coverage, fill patterns and their screen anchoring, fillpoly's
// interior, boundary and outline, refused patterns and polygons.
#include <random>
#include <vector>

#include "gfx_fixture.hpp"

namespace {

using gfxtest::BoundsOf;
using gfxtest::CountOf;
using gfxtest::Px;

class Fills : public gfxtest::Gfx {};

TEST_F(Fills, BarFillsItsRectangleInclusiveWithoutBorder) {
    gfx::setcolor(14);
    gfx::setfillstyle(gfx::kSolidFill, 1);
    gfx::bar(4, 439, 635, 475);  // the legend panel
    const auto b = BoundsOf(1);
    EXPECT_EQ(b.x1, 4);
    EXPECT_EQ(b.y1, 439);
    EXPECT_EQ(b.x2, 635);
    EXPECT_EQ(b.y2, 475);
    EXPECT_EQ(b.count, 632 * 37);
    EXPECT_EQ(CountOf(14), 0);  // no outline in the drawing colour
    Blank();
    gfx::bar(20, 20, 10, 10);  // corners in either order
    EXPECT_EQ(CountOf(1), 121);
}

TEST_F(Fills, PatternOneBitsTakeTheFillColourZeroBitsColourZero) {
    gfx::setfillstyle(gfx::kSolidFill, 15);
    gfx::bar(0, 0, 63, 63);
    gfx::setfillstyle(gfx::kCloseDotFill, 6);
    gfx::bar(0, 0, 63, 63);
    const int six = CountOf(6);
    EXPECT_EQ(six, 64 * 64 * 8 / 64);  // close dots: 8 of 64
    EXPECT_EQ(CountOf(15), 0);         // opaque: the 0-bits overwrote the white
    EXPECT_EQ(CountOf(0) - (640 * 480 - 64 * 64), 64 * 64 - six);
    gfx::setfillstyle(gfx::kWideDotFill, 10);
    gfx::bar(0, 0, 63, 63);
    EXPECT_EQ(CountOf(10), 64 * 64 * 4 / 64);  // wide dots: 4 of 64
}

TEST_F(Fills, EmptyPatternFillsWithColourZero) {
    gfx::setfillstyle(gfx::kSolidFill, 12);
    gfx::bar(0, 0, 99, 99);
    gfx::setfillstyle(gfx::kEmptyFill, 14);
    gfx::bar(10, 10, 89, 89);
    EXPECT_EQ(CountOf(14), 0);
    EXPECT_EQ(CountOf(12), 100 * 100 - 80 * 80);
}

TEST_F(Fills, AllTwelvePatternsAreDistinctAndAcceptedUpToEleven) {
    std::vector<std::vector<int>> seen;
    for (int p = 0; p <= gfx::kMaxFillPattern; ++p) {
        Blank();
        gfx::setfillstyle(p, 15);
        EXPECT_EQ(gfx::graphresult(), gfx::kGrOk) << p;
        gfx::bar(0, 0, 7, 7);
        std::vector<int> cells;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) cells.push_back(Px(x, y));
        for (const auto& other : seen) EXPECT_NE(cells, other) << "pattern " << p;
        seen.push_back(cells);
    }
}

TEST_F(Fills, PatternsAreAnchoredToTheScreenNotTheViewport) {
    gfx::setfillstyle(gfx::kCloseDotFill, 6);
    gfx::bar(0, 0, 639, 479);
    std::vector<std::uint8_t> full(gfx::screen().begin(), gfx::screen().end());
    Blank();
    gfx::setviewport(5, 35, 635, 438, true);
    gfx::setfillstyle(gfx::kCloseDotFill, 6);
    gfx::bar(17, 3, 300, 200);
    const gfx::Point band[] = {{145, 180}, {181, 144}, {211, 174}, {175, 210}, {145, 180}};
    gfx::setcolor(0);
    gfx::fillpoly(band);
    for (int y = 0; y < gfx::kScreenHeight; ++y)
        for (int x = 0; x < gfx::kScreenWidth; ++x)
            if (Px(x, y) != 0) {
                ASSERT_EQ(Px(x, y), full[static_cast<std::size_t>(y) * 640 + x]) << x << "," << y;
            }
    EXPECT_GT(CountOf(6), 0);
    // and the viewport's corner is not a pattern origin: (5, 35) is not a dot of a row pattern starting there
    Blank();
    gfx::setfillstyle(gfx::kWideDotFill, 10);
    gfx::bar(0, 0, 639, 479);
    EXPECT_EQ(Px(0, 0), 10);
    EXPECT_EQ(Px(8, 0), 10);
    EXPECT_EQ(Px(1, 0), 0);
}

TEST_F(Fills, PatternTwelveIsRefusedAndTheFillStyleStays) {
    gfx::setfillstyle(gfx::kWideDotFill, 3);
    (void)gfx::graphresult();
    gfx::setfillstyle(12, 5);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrError);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrOk);  // reading the result resets it
    gfx::bar(0, 0, 63, 63);
    EXPECT_EQ(CountOf(5), 0);
    EXPECT_EQ(CountOf(3), 256);  // still wide dots in colour 3: 4 of every 64
    gfx::setfillstyle(-1, 5);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrError);
    gfx::setfillstyle(gfx::kSolidFill, 16);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrError);
    gfx::bar(0, 0, 63, 63);
    EXPECT_EQ(CountOf(3), 256);
}

TEST_F(Fills, FillpolyFillsAndOutlinesInTheCurrentColour) {
    gfx::setcolor(14);
    gfx::setfillstyle(gfx::kSolidFill, 2);
    const gfx::Point tri[] = {{100, 100}, {200, 100}, {100, 200}};  // closed by fillpoly itself
    gfx::fillpoly(tri);
    EXPECT_EQ(Px(120, 120), 2);
    EXPECT_EQ(Px(150, 100), 14);  // outline
    EXPECT_EQ(Px(150, 150), 14);  // on the slanted edge
    EXPECT_EQ(Px(100, 150), 14);  // the closing edge is outlined too
    EXPECT_EQ(Px(160, 160), 0);   // outside
    const auto all = BoundsOf();
    EXPECT_EQ(all.x1, 100);
    EXPECT_EQ(all.x2, 200);
    EXPECT_EQ(all.y1, 100);
    EXPECT_EQ(all.y2, 200);
}

TEST_F(Fills, FillpolyCoversEveryEdgeLyingOnItsBoundary) {
    // The hanging wall's silhouette (6 vertices) over footwall edges that lie
    // on it; with a dotted outline, the gaps of the outline must show the fill.
    const gfx::Point sil[] = {{115, 150}, {151, 114}, {331, 114}, {331, 204}, {295, 240}, {115, 240}};
    gfx::setcolor(11);
    for (int i = 0; i < 6; ++i) {
        const auto& a = sil[i];
        const auto& b = sil[(i + 1) % 6];
        gfx::line(b.x, b.y, a.x, a.y);  // drawn the other way round
    }
    gfx::line(151, 114, 151, 204);  // inside
    gfx::line(151, 204, 115, 240);
    EXPECT_GT(CountOf(11), 0);
    gfx::setlinestyle(gfx::kDottedLine, 0, gfx::kNormWidth);
    gfx::setcolor(14);
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::fillpoly(sil);
    EXPECT_EQ(CountOf(11), 0);
    EXPECT_GT(CountOf(14), 0);
}

TEST_F(Fills, FillpolyOfThinAndDegenerateBandsStillCoversTheirEdges) {
    gfx::setcolor(11);
    const gfx::Point sliver[] = {{10, 10}, {300, 13}, {300, 14}, {10, 11}, {10, 10}};
    gfx::drawpoly(sliver);
    gfx::setcolor(0);
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::fillpoly(sliver);
    EXPECT_EQ(CountOf(11), 0);
    gfx::setcolor(11);
    const gfx::Point flat[] = {{10, 50}, {200, 50}, {200, 50}, {10, 50}, {10, 50}};
    gfx::drawpoly(flat);
    gfx::setcolor(3);
    gfx::setlinestyle(gfx::kDottedLine, 0, 1);
    gfx::fillpoly(flat);
    EXPECT_EQ(CountOf(11), 0);
}

// fillpoly = (pixel centres inside by the even-odd rule) + (pixels of the
// 1-pixel edges), checked against a brute-force reference on random polygons.
TEST_F(Fills, FillpolyMatchesABruteForceReference) {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> coord(-20, 200);
    std::uniform_int_distribution<int> count(3, 9);
    for (int trial = 0; trial < 60; ++trial) {
        std::vector<gfx::Point> poly(static_cast<std::size_t>(count(rng)));
        for (auto& p : poly) p = {static_cast<std::int16_t>(coord(rng)), static_cast<std::int16_t>(coord(rng))};
        const int n = static_cast<int>(poly.size());
        // the boundary pixels, as lines draw them
        Blank();
        gfx::setcolor(1);
        for (int i = 0; i < n; ++i) {
            const auto& a = poly[static_cast<std::size_t>(i)];
            const auto& b = poly[static_cast<std::size_t>((i + 1) % n)];
            gfx::line(a.x, a.y, b.x, b.y);
        }
        std::vector<std::uint8_t> boundary(gfx::screen().begin(), gfx::screen().end());
        Blank();
        gfx::setcolor(2);
        gfx::setfillstyle(gfx::kSolidFill, 2);
        gfx::fillpoly(poly);
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 220; ++x) {
                const bool onEdge = boundary[static_cast<std::size_t>(y) * 640 + x] != 0;
                // crossings strictly left of the centre, and whether one passes through it
                int left = 0;
                bool through = false;
                for (int i = 0; i < n; ++i) {
                    int xa = poly[static_cast<std::size_t>(i)].x, ya = poly[static_cast<std::size_t>(i)].y;
                    int xb = poly[static_cast<std::size_t>((i + 1) % n)].x, yb = poly[static_cast<std::size_t>((i + 1) % n)].y;
                    if (ya == yb) continue;
                    if (ya > yb) {
                        std::swap(xa, xb);
                        std::swap(ya, yb);
                    }
                    if (y < ya || y >= yb) continue;
                    // crossing x = xa + (y - ya)(xb - xa)/(yb - ya); compare with x exactly
                    const long long lhs = static_cast<long long>(xa - x) * (yb - ya) + static_cast<long long>(y - ya) * (xb - xa);
                    if (lhs < 0) ++left;
                    if (lhs == 0) through = true;
                }
                const bool inside = (left % 2) == 1;
                const bool filled = Px(x, y) != 0;
                if (through && !onEdge) continue;  // exactly on a crossing: either answer is fair
                ASSERT_EQ(filled, inside || onEdge) << "trial " << trial << " pixel " << x << "," << y;
            }
    }
}

TEST_F(Fills, FillpolyUsesTheEvenOddInterior) {
    gfx::setcolor(15);
    gfx::setfillstyle(gfx::kSolidFill, 4);
    const gfx::Point ell[] = {{10, 10}, {50, 10}, {50, 30}, {30, 30}, {30, 60}, {10, 60}};
    gfx::fillpoly(ell);
    EXPECT_EQ(Px(20, 20), 4);
    EXPECT_EQ(Px(40, 20), 4);
    EXPECT_EQ(Px(20, 50), 4);
    EXPECT_EQ(Px(40, 50), 0);  // the notch
}

TEST_F(Fills, FillpolyIsClippedToTheViewport) {
    gfx::setviewport(5, 35, 635, 438, true);
    gfx::setfillstyle(gfx::kSolidFill, 2);
    const gfx::Point big[] = {{-100, 300}, {800, 300}, {800, 900}, {-100, 900}};
    gfx::fillpoly(big);
    const auto b = BoundsOf(2);
    EXPECT_EQ(b.x1, 5);
    EXPECT_EQ(b.x2, 635);
    EXPECT_EQ(b.y2, 438);
    EXPECT_EQ(b.y1, 336);  // row 300 is the outline, in colour 15
    for (int x = 0; x < 640; ++x) EXPECT_EQ(Px(x, 439), 0);
}

TEST_F(Fills, FillpolyRefusesMoreThan32Vertices) {
    std::vector<gfx::Point> many;
    for (int i = 0; i < 33; ++i) many.push_back({static_cast<std::int16_t>(10 + i), static_cast<std::int16_t>(i % 2 ? 10 : 20)});
    gfx::fillpoly(many);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrError);
    EXPECT_EQ(BoundsOf().count, 0);
    many.resize(32);
    gfx::fillpoly(many);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrOk);
    EXPECT_GT(BoundsOf().count, 0);
}

TEST_F(Fills, BlockBandFilledWithItsPatternAndErasedWithBackground) {
    // A bedding band drawn as the renderer draws it, then erased with the background colour.
    gfx::setbkcolor(8);
    const gfx::Point band[] = {{25, 180}, {145, 180}, {175, 210}, {25, 210}, {25, 180}};
    gfx::setcolor(11);
    gfx::drawpoly(band);
    gfx::setfillstyle(gfx::kWideDotFill, 10);
    gfx::fillpoly(band);
    EXPECT_GT(CountOf(10), 0);
    EXPECT_GT(CountOf(11), 0);
    gfx::setcolor(8);
    gfx::drawpoly(band);
    gfx::setfillstyle(gfx::kWideDotFill, 8);
    gfx::fillpoly(band);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(gfx::displayedcolor(x, y), gfx::kEgaPalette[8]) << x << "," << y;
}

}  // namespace
