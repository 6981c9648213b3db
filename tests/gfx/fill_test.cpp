// Fills: bar coverage, fill patterns and their screen anchoring, fillpoly's
// interior, boundary and outline, refused patterns and polygons.
#include <algorithm>
#include <random>
#include <vector>

#include "gfx/internal.hpp"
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
// 1-pixel edges), checked against a brute-force reference on random polygons,
// with solid outlines and with dotted ones.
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
        // Every other polygon with a dotted outline: its edge pixels then come from the fill.
        if (trial % 2) gfx::setlinestyle(gfx::kDottedLine, 0, gfx::kNormWidth);
        gfx::fillpoly(poly);
        gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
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

// ---------------------------------------------------------------- the two interior paths

using Polygon = std::vector<gfx::Point>;

gfx::Point P(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

// The convex hull of some points (monotone chain), starting at a random vertex,
// in either winding; collinear points kept now and then, and a vertex repeated.
Polygon ConvexHull(std::vector<gfx::Point> pts, std::mt19937& rng) {
    std::sort(pts.begin(), pts.end(), [](gfx::Point a, gfx::Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    const bool keepCollinear = rng() % 3 == 0;
    auto cross = [](gfx::Point o, gfx::Point a, gfx::Point b) {
        return static_cast<long>(a.x - o.x) * (b.y - o.y) - static_cast<long>(a.y - o.y) * (b.x - o.x);
    };
    Polygon hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t base = hull.size();
        for (const gfx::Point p : pts) {
            while (hull.size() >= base + 2) {
                const long c = cross(hull[hull.size() - 2], hull.back(), p);
                if (c < 0 || (c == 0 && !keepCollinear)) hull.pop_back();
                else break;
            }
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(pts.begin(), pts.end());
    }
    if (hull.empty()) hull.push_back(pts.front());
    if (rng() % 4 == 0) {
        const auto at = hull.begin() + static_cast<long>(rng() % hull.size());
        hull.insert(at, *at);
    }
    std::rotate(hull.begin(), hull.begin() + static_cast<long>(rng() % hull.size()), hull.end());
    if (rng() % 2) std::reverse(hull.begin(), hull.end());
    return hull;
}

// The shapes the block diagram fills, with a random block size (10 to 250,
// often the smallest), place and fault trace: the silhouette, and the front
// and side bands with the fifth point repeating the first, bands of 0 to a
// few rows included.
Polygon DiagramShape(std::mt19937& rng) {
    const int h = rng() % 3 == 0 ? 10 : 10 + static_cast<int>(rng() % 241);
    const int w = h, d = (2 * h + 2) / 5;
    const int x = static_cast<int>(rng() % 700) - 80, y = static_cast<int>(rng() % 500) - 40;
    const int f = static_cast<int>(rng() % static_cast<unsigned>(5 * h + 1)) - h * 37 / 100;  // dips 110 to 12 degrees
    const int top = static_cast<int>(rng() % static_cast<unsigned>(h + 1));
    const int bottom = std::min(h + 1, top + static_cast<int>(rng() % 5) + (rng() % 2 ? 0 : h / 3));
    const int ft = f * top / h + static_cast<int>(rng() % 3) - 1, fb = f * bottom / h + static_cast<int>(rng() % 3) - 1;
    switch (rng() % 5) {
        case 0:  // hanging-wall silhouette
            return {P(x, y), P(x + d, y - d), P(x + w + f + d, y - d), P(x + w + f + d, y + h - d), P(x + w + f, y + h),
                    P(x + f, y + h)};
        case 1:  // footwall front band
            return {P(x, y + top), P(x + w + ft, y + top), P(x + w + fb, y + bottom), P(x, y + bottom), P(x, y + top)};
        case 2:  // footwall side band on the fault plane
            return {P(x + w + ft, y + top), P(x + w + ft + d, y + top - d), P(x + w + fb + d, y + bottom - d),
                    P(x + w + fb, y + bottom), P(x + w + ft, y + top)};
        case 3:  // hanging-wall front band
            return {P(x + ft, y + top), P(x + w + f, y + top), P(x + w + f, y + bottom), P(x + fb, y + bottom),
                    P(x + ft, y + top)};
        default:  // hanging-wall end band
            return {P(x + w + f, y + top), P(x + w + f + d, y + top - d), P(x + w + f + d, y + bottom - d),
                    P(x + w + f, y + bottom), P(x + w + f, y + top)};
    }
}

// Outlines that go down once and up once without being convex: random x on
// both sides of a column of rows.
Polygon MonotoneShape(std::mt19937& rng) {
    const int n = 2 + static_cast<int>(rng() % 6);
    std::vector<int> rows;
    int y = static_cast<int>(rng() % 400) - 20;
    for (int i = 0; i < n; ++i) rows.push_back(y += static_cast<int>(rng() % 40));
    Polygon left, right;
    for (const int r : rows) {
        left.push_back(P(static_cast<int>(rng() % 300) - 20, r));
        right.push_back(P(static_cast<int>(rng() % 300) + 200, r));
    }
    Polygon poly(left.begin(), left.end());
    poly.insert(poly.end(), right.rbegin(), right.rend());
    std::rotate(poly.begin(), poly.begin() + static_cast<long>(rng() % poly.size()), poly.end());
    return poly;
}

// A polygon of each kind: convex (from a few points in a small or a large
// box, degenerate ones included), diagram shapes, monotone, or anything.
Polygon RandomPolygon(std::mt19937& rng, int kind) {
    switch (kind % 4) {
        case 0: {
            const int span = rng() % 2 ? 4 : 400;
            const int ox = static_cast<int>(rng() % 600) - 50, oy = static_cast<int>(rng() % 400) - 50;
            std::vector<gfx::Point> pts(1 + rng() % 10);
            for (auto& p : pts) p = P(ox + static_cast<int>(rng() % span), oy + static_cast<int>(rng() % span));
            return ConvexHull(pts, rng);
        }
        case 1: return DiagramShape(rng);
        case 2: return MonotoneShape(rng);
        default: {
            Polygon poly(3 + rng() % 8);
            for (auto& p : poly) p = P(static_cast<int>(rng() % 700) - 30, static_cast<int>(rng() % 540) - 30);
            return poly;
        }
    }
}

std::vector<std::uint8_t> Frame() { return {gfx::screen().begin(), gfx::screen().end()}; }

// The index of the first pixel where the screen differs from `expected`, -1 if none.
long FirstDifference(const std::vector<std::uint8_t>& expected) {
    const auto [a, b] = std::mismatch(expected.begin(), expected.end(), gfx::screen().begin());
    return a == expected.end() ? -1 : a - expected.begin();
}

TEST_F(Fills, TwoEdgeInteriorMatchesTheGeneralOneAndTakesEveryConvexPolygon) {
    std::mt19937 rng(31337);
    int twoEdge = 0, declined = 0;
    for (int trial = 0; trial < 1600; ++trial) {
        const Polygon poly = RandomPolygon(rng, trial);
        std::vector<int> xs, ys;
        for (const gfx::Point p : poly) {
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
        // now and then a clip rectangle that cuts the polygon
        const int cx1 = static_cast<int>(rng() % 200), cy1 = static_cast<int>(rng() % 200);
        const int cx2 = 439 + static_cast<int>(rng() % 200), cy2 = 279 + static_cast<int>(rng() % 200);
        auto ground = [&] {
            Blank();
            if (trial % 3 == 0) gfx::setviewport(cx1, cy1, cx2, cy2, true);
        };
        ground();
        gfx::setfillstyle(trial % 2 ? gfx::kCloseDotFill : gfx::kSolidFill, 6);
        gfx::detail::FillInteriorGeneral(xs, ys);
        const auto general = Frame();
        ground();
        const bool taken = gfx::detail::FillInteriorTwoEdges(xs, ys);
        if (trial % 4 != 3) {
            std::string text;
            for (const gfx::Point p : poly) text += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
            ASSERT_TRUE(taken) << "trial " << trial << ":" << text;  // convex, diagram and monotone shapes
        }
        if (!taken) {
            ++declined;
            ASSERT_EQ(gfxtest::BoundsOf().count, 0) << "trial " << trial;
            continue;
        }
        ++twoEdge;
        ASSERT_EQ(FirstDifference(general), -1) << "trial " << trial;
    }
    EXPECT_GT(declined, 60);  // the arbitrary polygons often wind up and down
    EXPECT_GT(twoEdge, 1250);
}

TEST_F(Fills, TwoEdgeInteriorDeclinesOutlinesThatGoDownTwice) {
    gfx::setfillstyle(gfx::kSolidFill, 4);
    const std::vector<int> uxs = {10, 20, 20, 40, 40, 50, 50, 10}, uys = {10, 10, 40, 40, 10, 10, 60, 60};  // a U
    const std::vector<int> wxs = {0, 30, 60, 90, 45}, wys = {0, 50, 10, 50, 90};                           // an M
    EXPECT_FALSE(gfx::detail::FillInteriorTwoEdges(uxs, uys));
    EXPECT_FALSE(gfx::detail::FillInteriorTwoEdges(wxs, wys));
    EXPECT_EQ(CountOf(4), 0);
    // A notch cut from one side leaves an outline that still goes down once.
    const std::vector<int> nxs = {0, 100, 50, 100, 0}, nys = {0, 10, 20, 30, 40};
    EXPECT_TRUE(gfx::detail::FillInteriorTwoEdges(nxs, nys));
    EXPECT_EQ(Px(25, 20), 4);
    EXPECT_EQ(Px(75, 20), 0);
}

// clearpolys blanks exactly what fillpoly with a solid 1-pixel outline
// covers for any of the polygons, whatever their kind and the clip.
TEST_F(Fills, ClearpolysBlanksTheUnionOfWhatFillpolyCovers) {
    std::mt19937 rng(4242);
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<Polygon> polys(1 + rng() % 8);
        for (auto& poly : polys) poly = RandomPolygon(rng, static_cast<int>(rng() % 4));
        const bool clip = trial % 2 == 0;
        auto ground = [&] {
            Blank();
            gfx::setfillstyle(gfx::kSolidFill, 5);
            gfx::bar(0, 0, 639, 479);
            if (clip) gfx::setviewport(5, 35, 635, 438, true);
        };
        ground();
        gfx::setcolor(7);
        gfx::setfillstyle(gfx::kSolidFill, 7);
        for (const Polygon& poly : polys) gfx::fillpoly(poly);
        std::vector<std::uint8_t> covered = Frame();
        for (auto& c : covered) c = c == 7 ? 0 : 5;
        ground();
        std::vector<std::span<const gfx::Point>> spans(polys.begin(), polys.end());
        gfx::clearpolys(spans);
        ASSERT_EQ(gfx::graphresult(), gfx::kGrOk);
        ASSERT_EQ(FirstDifference(covered), -1) << "trial " << trial;
    }
}

TEST_F(Fills, ClearpolysRefusesMoreThanEightPolygonsOrThirtyTwoVertices) {
    const Polygon square = {P(10, 10), P(20, 10), P(20, 20), P(10, 20)};
    std::vector<std::span<const gfx::Point>> nine(9, std::span<const gfx::Point>(square));
    gfx::setfillstyle(gfx::kSolidFill, 3);
    gfx::bar(0, 0, 639, 479);
    gfx::clearpolys(nine);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrError);
    Polygon many(33, P(15, 15));
    const std::span<const gfx::Point> withMany[] = {square, many};
    gfx::clearpolys(withMany);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrError);
    EXPECT_EQ(CountOf(3), 640 * 480);
    nine.pop_back();
    gfx::clearpolys(nine);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrOk);
    EXPECT_EQ(CountOf(0), 11 * 11);
}

}  // namespace
