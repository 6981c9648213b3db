// Drawing and erasing the blocks of the default scene, checked on the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

#include "default_scene.hpp"
#include "gfx/graph.hpp"
#include "gfx/layers.hpp"
#include "model/outlines.hpp"
#include "model/trace.hpp"
#include "render/blocks.hpp"
#include "scene/scene.hpp"
#include "screens/legends.hpp"

namespace {

using render::Band;
using scene::BlockOutline;
using render::LayerBands;
using scene::ScreenPoint;
using scene::scene;

// At adds these to viewport coordinates to reach the whole-screen frame, so viewport row 403 is
// screen row 438. They have to agree with the corner of the viewport that ClearScreen sets, or
// every pixel check reads the wrong place.
constexpr int kOriginX = 5, kOriginY = 35;  // corner of the drawing viewport
// Passing kBack to a draw function erases. Erased pixels are judged by the colour they display,
// not by their index, so they may hold an index other than 0 as long as they look like palette
// entry 0.
constexpr int kDraw = 11, kBack = 8;

using Displayed = std::vector<std::uint32_t>;

// Colour index of a diagram pixel (viewport coordinates).
int At(int x, int y) { return gfx::screen()[static_cast<std::size_t>((y + kOriginY) * gfx::kScreenWidth + x + kOriginX)]; }
int At(ScreenPoint p) { return At(p.x, p.y); }

// Takes the whole screen, row by row, after the palette is applied. Two frames with different
// indexes compare equal here when they look the same, which the erase tests need.
Displayed DisplayedFrame() {
    Displayed d;
    d.reserve(gfx::kScreenWidth * gfx::kScreenHeight);
    for (int y = 0; y < gfx::kScreenHeight; ++y)
        for (int x = 0; x < gfx::kScreenWidth; ++x) d.push_back(gfx::displayedcolor(x, y));
    return d;
}

// Every pixel of a horizontal, vertical or 45-degree segment, ends included.
std::vector<ScreenPoint> Segment(ScreenPoint a, ScreenPoint b) {
    const int dx = b.x - a.x, dy = b.y - a.y;
    // The longer axis gives the step count, so each step moves one pixel along it. From (145,180)
    // to (181,144) dx is 36 and dy is -36, giving 37 pixels; step 10 is (155,170).
    const int n = std::max(std::abs(dx), std::abs(dy));
    // A non-fatal check, because the ASSERT macros cannot be used in a function that returns a
    // value. On any other slope the list is still returned, with coordinates truncated by the
    // division.
    EXPECT_TRUE(dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) << "segment not exact on the pixel grid";
    std::vector<ScreenPoint> pixels;
    for (int i = 0; i <= n; ++i) {
        // Multiplying before dividing keeps the steps exact for the permitted slopes. When both
        // ends coincide n is 0; the guard then avoids a division by zero and the result is that
        // single pixel.
        pixels.push_back(model::MakePoint(a.x + (n ? dx * i / n : 0), a.y + (n ? dy * i / n : 0)));
    }
    return pixels;
}

// Inside or on the boundary of a convex polygon given in either winding.
template <std::size_t N>
bool InsideOrOn(const std::array<ScreenPoint, N>& poly, int x, int y) {
    // The sign of the cross product tells on which side of an edge the point lies. Both signs
    // together mean outside. For the square (0,0), (10,0), (10,10), (0,10), the point (15,5) gives
    // 50 on the first edge and -50 on the second, so it is rejected.
    bool neg = false, pos = false;
    for (std::size_t i = 0; i < N; ++i) {
        const ScreenPoint a = poly[i], b = poly[(i + 1) % N];
        const long cross = static_cast<long>(b.x - a.x) * (y - a.y) - static_cast<long>(b.y - a.y) * (x - a.x);
        neg |= cross < 0;
        pos |= cross > 0;
    }
    return !(neg && pos);
}

// Strictly inside a convex polygon, off its outline.
template <std::size_t N>
bool StrictlyInside(const std::array<ScreenPoint, N>& poly, int x, int y) {
    bool neg = false, pos = false, on = false;
    for (std::size_t i = 0; i < N; ++i) {
        const ScreenPoint a = poly[i], b = poly[(i + 1) % N];
        const long cross = static_cast<long>(b.x - a.x) * (y - a.y) - static_cast<long>(b.y - a.y) * (x - a.x);
        neg |= cross < 0;
        pos |= cross > 0;
        // Zero means the point is on the infinite line through the edge, not necessarily between
        // its ends. Rejecting it is still right, since a convex polygon has no interior point on
        // the line of one of its edges.
        on |= cross == 0;
    }
    return !on && !(neg && pos);
}

// Strictly inside a band, and so are all eight neighbours: clear of the
// outline's pixels whatever way the outline runs.
bool WellInside(const std::array<ScreenPoint, 4>& quad, int x, int y) {
    // The loop includes the pixel itself, so nine points are tested. Very thin quads therefore
    // have no pixel that passes, and callers that need a sample must check that they got one.
    for (int ny = y - 1; ny <= y + 1; ++ny)
        for (int nx = x - 1; nx <= x + 1; ++nx)
            if (!StrictlyInside(quad, nx, ny)) return false;
    return true;
}

// Counts of each colour index over the pixels well inside a band.
std::array<int, 16> ColoursInside(const Band& band) {
    // A Band has five points, the fifth repeating the first to close the ring. The polygon tests
    // wrap round by themselves and need just the four corners.
    const std::array<ScreenPoint, 4> quad = {band[0], band[1], band[2], band[3]};
    // The bounding box limits the scan. This list form of minmax returns values rather than
    // references, so the bindings outlive the temporary list.
    const auto [minX, maxX] = std::minmax({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    const auto [minY, maxY] = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    // One slot per colour index 0 to 15. At does no clipping, so the band has to lie on the
    // screen.
    std::array<int, 16> counts{};
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x)
            if (WellInside(quad, x, y)) ++counts[static_cast<std::size_t>(At(x, y))];
    return counts;
}

// The viewport is widened to the full screen first so that clearing reaches beyond the drawing
// area too. The drawing viewport is then set again, because the blocks and At both work in its
// coordinates.
void ClearScreen() {
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    gfx::clearviewport();
    gfx::setviewport(screens::kDrawingLeft, screens::kDrawingTop, screens::kDrawingRight, screens::kDrawingBottom,
                     true);
}

// The tests share one global scene and change its switches and positions without restoring them.
// They rely on SetUp to give each test the default scene again.
class RenderBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::StartMainFrameGraphics();
        // A fatal failure here makes GoogleTest skip the test body, so no test reads pixels
        // without a running graphics screen.
        ASSERT_TRUE(gfx::graphicsActive());
        testing_support::SetDefaultScene();
    }

    // The outer ring of the visible edges. Vertex 4, where three visible edges meet, and vertex 7,
    // where the three hidden ones meet, are left out because they lie within it. The order goes
    // round the ring, as InsideOrOn requires.
    static std::array<ScreenPoint, 6> Silhouette(const BlockOutline& o) {
        return {o[1], o[2], o[3], o[8], o[5], o[6]};
    }
};

// The nine visible edges of a block, as vertex pairs.
constexpr std::array<std::array<int, 2>, 9> kVisibleEdges = {
    {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {4, 5}, {5, 6}, {6, 1}, {3, 8}, {8, 5}}};
// All three meet at vertex 7, the corner behind the block.
constexpr std::array<std::array<int, 2>, 3> kHiddenEdges = {{{6, 7}, {7, 8}, {7, 2}}};

// Pixels of a hidden edge without its end vertices, which visible edges share.
std::vector<ScreenPoint> HiddenEdgeInterior(const BlockOutline& o, std::array<int, 2> e) {
    // The two ends must differ: a single pixel would leave nothing to trim on both sides.
    std::vector<ScreenPoint> pixels = Segment(o[e[0]], o[e[1]]);
    return {pixels.begin() + 1, pixels.end() - 1};
}

// The list must not be empty. Zero divided by zero would give NaN, which fails each comparison
// made on the result.
double LitFraction(const std::vector<ScreenPoint>& pixels, int color) {
    const auto lit = std::count_if(pixels.begin(), pixels.end(), [&](ScreenPoint p) { return At(p) == color; });
    return static_cast<double>(lit) / static_cast<double>(pixels.size());
}

// One call of DrawOutlinePath and what it should leave. The path runs from first up to last and
// then to closeTo, where the current position must end.
struct PathCase {
    int first, last, closeTo;
    std::vector<std::array<int, 2>> stroked;  // vertex pairs that must be drawn
    std::vector<std::array<int, 2>> absent;   // vertex pairs whose middle must stay blank
};

TEST_F(RenderBlocks, DrawOutlinePathStrokesOpenAndClosedPaths) {
    // Every pair used below is horizontal, vertical or at 45 degrees.
    BlockOutline o{};
    // Two squares with sides of 50 pixels: vertices 1 to 4 form the left one, 5 to 8 the right
    // one. They are far enough apart that a stray line between them shows.
    const std::array<ScreenPoint, 8> v = {
        {{10, 10}, {60, 10}, {60, 60}, {10, 60}, {110, 60}, {110, 10}, {160, 10}, {160, 60}}};
    // Outlines are indexed from 1 to 8, while the array starts at 0.
    for (int i = 1; i <= 8; ++i) o[i] = v[static_cast<std::size_t>(i - 1)];
    const std::vector<PathCase> cases = {
        {1, 4, 1, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, {{5, 6}, {1, 3}}},  // closed ring
        {6, 8, 8, {{6, 7}, {7, 8}}, {{8, 6}, {5, 6}}},                  // open path
        {3, 1, 5, {{3, 5}}, {{3, 2}, {1, 2}}},                          // first > last: move, then the close
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "," << c.last << "," << c.closeTo);
        ClearScreen();
        gfx::setcolor(kDraw);
        render::DrawOutlinePath(o, c.first, c.last, c.closeTo);
        for (const auto& e : c.stroked)
            for (const ScreenPoint p : Segment(o[e[0]], o[e[1]])) EXPECT_EQ(At(p), kDraw) << p.x << "," << p.y;
        for (const auto& e : c.absent) {
            // The middle pixel is tested because the ends may belong to strokes that are wanted.
            // The diagonal 1-3 ends on two drawn corners, but its middle, entry 25 of 51, is
            // (35,35) and must be blank.
            const std::vector<ScreenPoint> seg = Segment(o[e[0]], o[e[1]]);
            EXPECT_EQ(At(seg[seg.size() / 2]), 0) << e[0] << "-" << e[1];
        }
        // This holds for the open path as well, where closeTo equals last and the closing line has
        // no length, and for first > last, where just the closing line is drawn.
        EXPECT_EQ(gfx::getx(), o[c.closeTo].x);
        EXPECT_EQ(gfx::gety(), o[c.closeTo].y);
    }
    // Each triple puts one argument just outside 1 to 8: first is 0, then last is 9, then closeTo
    // is 9. All three arguments must be checked.
    for (const std::array<int, 3> bad : {std::array{0, 4, 1}, std::array{1, 9, 1}, std::array{1, 4, 9}}) {
        try {
            render::DrawOutlinePath(o, bad[0], bad[1], bad[2]);
            ADD_FAILURE() << "no run-time error for " << bad[0] << "," << bad[1] << "," << bad[2];
        } catch (const numbers::RuntimeError& e) {
            EXPECT_EQ(e.code, numbers::kErrorRangeCheck);
        }
    }
}

TEST_F(RenderBlocks, BandsOfTheDefaultScene) {
    using P = ScreenPoint;
    struct Row {
        bool hangingWall;
        int layer;
        LayerBands bands;
    };
    // With the corner at y 150, layer 2 starts at 180 and layer 3 at 210, each 30 high. The
    // slanted edge moves 30 right per layer, through (145,180), (175,210) and (205,240), and both
    // blocks share these points. Side bands run 36 right and 36 up from the front.
    const std::array<Row, 4> rows = {{
        {false, 2, {{P{25, 180}, {145, 180}, {175, 210}, {25, 210}, {25, 180}},
                    {P{145, 180}, {181, 144}, {211, 174}, {175, 210}, {145, 180}}}},
        {false, 3, {{P{25, 210}, {175, 210}, {205, 240}, {25, 240}, {25, 210}},
                    {P{175, 210}, {211, 174}, {241, 204}, {205, 240}, {175, 210}}}},
        {true, 2, {{P{145, 180}, {295, 180}, {295, 210}, {175, 210}, {145, 180}},
                   {P{295, 180}, {331, 144}, {331, 174}, {295, 210}, {295, 180}}}},
        {true, 3, {{P{175, 210}, {295, 210}, {295, 240}, {205, 240}, {175, 210}},
                   {P{295, 210}, {331, 174}, {331, 204}, {295, 240}, {295, 210}}}},
    }};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.hangingWall ? "hanging wall " : "footwall ") << r.layer);
        EXPECT_EQ(r.hangingWall ? render::HangingWallLayerBands(115, 150, r.layer)
                                : render::FootwallLayerBands(25, 150, r.layer),
                  r.bands);
    }
}

TEST_F(RenderBlocks, FootwallEdgesAndHiddenEdges) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden lines on" : "hidden lines off");
        ClearScreen();
        // With bedding on, layer lines and dots would add pixels in and around the edges and upset
        // the exact count below.
        scene.showBedding = false;
        scene.showHiddenLines = hidden;
        render::DrawFootwall(kDraw);
        const BlockOutline& o = scene.footwallOutline;

        std::vector<ScreenPoint> visible;
        for (const auto& e : kVisibleEdges)
            for (const ScreenPoint p : Segment(o[e[0]], o[e[1]])) visible.push_back(p);
        for (const ScreenPoint p : visible) EXPECT_EQ(At(p), kDraw) << p.x << "," << p.y;

        for (const auto& e : kHiddenEdges) {
            // Where a hidden edge crosses a visible one, the pixel belongs to the visible edge.
            std::vector<ScreenPoint> own = HiddenEdgeInterior(o, e);
            std::erase_if(own, [&](ScreenPoint p) { return std::find(visible.begin(), visible.end(), p) != visible.end(); });
            // Counted over the pixels the hidden edge has to itself. Solid crossings left in would
            // raise the fraction and make the zero check fail with hidden lines off.
            const double lit = LitFraction(own, kDraw);
            if (hidden) {
                EXPECT_GT(lit, 0.3) << e[0] << "-" << e[1];  // dotted: some pixels on, some off
                EXPECT_LT(lit, 0.7) << e[0] << "-" << e[1];
            } else {
                EXPECT_EQ(lit, 0.0) << e[0] << "-" << e[1];
            }
        }
        if (!hidden) {
            // Nothing but the nine edges.
            const auto drawn = std::count(gfx::screen().begin(), gfx::screen().end(), kDraw);
            // Vertices occur in two or three edges, so the list has duplicates. unique removes
            // only adjacent ones, hence the full order by row and then column. Since every listed
            // pixel was found lit, equal counts mean that nothing else was drawn.
            std::sort(visible.begin(), visible.end(), [](ScreenPoint a, ScreenPoint b) {
                return a.y != b.y ? a.y < b.y : a.x < b.x;
            });
            visible.erase(std::unique(visible.begin(), visible.end()), visible.end());
            EXPECT_EQ(drawn, static_cast<long>(visible.size()));
        }
        // Lines are solid again afterwards.
        gfx::setcolor(14);
        // A dotted style left over from the hidden edges would leave gaps in this line. Colour 14
        // differs from kDraw, so pixels of the block cannot satisfy the check.
        gfx::moveto(400, 300);
        gfx::lineto(440, 300);
        for (const ScreenPoint p : Segment({400, 300}, {440, 300})) EXPECT_EQ(At(p), 14);
    }
}

TEST_F(RenderBlocks, BeddingFillsLayersTwoAndThreeOnly) {
    // Pairs a draw function with the band function and outline of the same block, so both walls go
    // through the same checks.
    struct Block {
        const char* name;
        void (*draw)(numbers::int16);
        LayerBands (*bands)(numbers::int16, numbers::int16, int);
        // A reference, so the loop reads the scene's outline as it stands after drawing, not an
        // earlier copy.
        const BlockOutline& outline;
    };
    const std::array<Block, 2> blocks = {{
        {"footwall", render::DrawFootwall, render::FootwallLayerBands, scene.footwallOutline},
        {"hanging wall", render::DrawHangingWall, render::HangingWallLayerBands, scene.hangingWallOutline},
    }};
    for (const Block& b : blocks) {
        for (const bool bedding : {true, false}) {
            SCOPED_TRACE(testing::Message() << b.name << (bedding ? " with bedding" : " without bedding"));
            ClearScreen();
            scene.showBedding = bedding;
            b.draw(kDraw);
            const ScreenPoint origin = b.outline[scene::frontTopLeft];
            const LayerBands layer2 = b.bands(origin.x, origin.y, 2);
            const LayerBands layer3 = b.bands(origin.x, origin.y, 3);

            // Layer 1 (between the top edge and boundary 2) and the top face stay blank.
            const Band layer1 = {b.outline[1], b.outline[4], layer2.frontBand[1], layer2.frontBand[0], b.outline[1]};
            const Band top = {b.outline[1], b.outline[2], b.outline[3], b.outline[4], b.outline[1]};
            for (const Band& blank : {layer1, top}) {
                const std::array<int, 16> c = ColoursInside(blank);
                // Guards against a test that samples nothing: an empty face would pass the next
                // check without showing anything.
                EXPECT_GT(c[0], 500);
                // Counts the zero entries among indexes 1 to 15; all 15 must be zero, so no colour
                // but the background occurs.
                EXPECT_EQ(std::count(c.begin() + 1, c.end(), 0), 15) << "a blank face holds colour";
            }

            struct Fill {
                Band band;
                int color;
            };
            // The order matters below: even entries are front bands and odd ones side bands, layer
            // 2 before layer 3.
            const std::array<Fill, 4> fills = {
                {{layer2.frontBand, 10}, {layer2.sideBand, 10}, {layer3.frontBand, 6}, {layer3.sideBand, 6}}};
            std::array<double, 2> frontDensity{};
            for (std::size_t k = 0; k < fills.size(); ++k) {
                const std::array<int, 16> c = ColoursInside(fills[k].band);
                const int area = std::accumulate(c.begin(), c.end(), 0);
                const int colored = c[static_cast<std::size_t>(fills[k].color)];
                // Background and the band's own colour must account for the whole area, so neither
                // the other layer's colour nor a line may stray inside.
                EXPECT_EQ(c[0] + colored, area) << "band " << k << " holds a foreign colour";
                if (bedding) {
                    EXPECT_GT(colored, 0) << "band " << k;
                    EXPECT_GT(c[0], 0) << "band " << k << " is not a dotted pattern";
                } else {
                    EXPECT_EQ(colored, 0) << "band " << k;
                }
                // Keeps the two front bands: k = 0 goes to slot 0 for layer 2, and k = 2 to slot 1
                // for layer 3. Fractions are compared because the band areas differ.
                if (k % 2 == 0) frontDensity[k / 2] = static_cast<double>(colored) / area;
            }
            // Layer boundaries show as lines across the front face and the right-hand face.
            if (bedding) {
                EXPECT_LT(frontDensity[0], frontDensity[1]) << "close dots of layer 3 sparser than wide dots";
                for (const Band& band : {layer2.frontBand, layer2.sideBand, layer3.frontBand, layer3.sideBand})
                    for (std::size_t i = 0; i < 4; ++i)
                        for (const ScreenPoint p : Segment(band[i], band[i + 1])) EXPECT_EQ(At(p), kDraw);
            } else {
                // Ten pixels along the boundary is clear of the block's own edge at the band's
                // corner, which is drawn whether bedding is on or off.
                EXPECT_NE(At(layer2.frontBand[0].x + 10, layer2.frontBand[0].y), kDraw);
            }
        }
    }
}

TEST_F(RenderBlocks, HangingWallHidesTheFootwallFaultFace) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden lines on" : "hidden lines off");
        scene.showHiddenLines = hidden;
        ClearScreen();
        render::DrawHangingWall(kDraw);
        // The reference picture: the hanging wall on a blank screen, copied before the screen is
        // cleared for the second drawing.
        const gfx::Frame alone = gfx::screen();

        ClearScreen();
        render::DrawFootwall(kDraw);
        render::DrawHangingWall(kDraw);
        const auto silhouette = Silhouette(scene.hangingWallOutline);
        // Differences are added up and checked once, so a failure gives one count instead of a
        // message per pixel.
        int differing = 0;
        for (int y = 0; y < 404; ++y)
            for (int x = 0; x < 631; ++x)
                if (InsideOrOn(silhouette, x, y)) {
                    const auto i = static_cast<std::size_t>((y + kOriginY) * gfx::kScreenWidth + x + kOriginX);
                    differing += gfx::screen()[i] != alone[i];
                }
        EXPECT_EQ(differing, 0) << "footwall shows through the hanging wall";

        // The footwall's fault-face edge 3-8 is the hanging wall's hidden edge 2-7.
        const std::vector<ScreenPoint> faultEdge = HiddenEdgeInterior(scene.footwallOutline, {3, 8});
        // The footwall draws this edge solid. Once the hanging wall is drawn over it, it must look
        // like that block's own hidden edge: dotted, or almost blank.
        const double lit = LitFraction(faultEdge, kDraw);
        if (hidden) {
            EXPECT_GT(lit, 0.3);
            EXPECT_LT(lit, 0.7);
        } else {
            // Multiplying by the size turns the fraction back into a number of pixels, of which at
            // most three may be lit.
            EXPECT_LE(lit * static_cast<double>(faultEdge.size()), 3.0);  // only where edges and bands cross it
        }
        // Outside the silhouette the footwall stays in full.
        for (const ScreenPoint p : Segment(scene.footwallOutline[6], scene.footwallOutline[1])) EXPECT_EQ(At(p), kDraw);
    }
}

TEST_F(RenderBlocks, DrawingAgainInBackColorErases) {
    for (const bool hangingWall : {false, true})
        for (const bool bedding : {false, true})
            for (const bool hidden : {false, true}) {
                SCOPED_TRACE(testing::Message() << (hangingWall ? "hanging wall" : "footwall")
                                                << " bedding " << bedding << " hidden " << hidden);
                ClearScreen();
                scene.showBedding = bedding;
                scene.showHiddenLines = hidden;
                const auto draw = hangingWall ? render::DrawHangingWall : render::DrawFootwall;
                const Displayed before = DisplayedFrame();
                draw(kDraw);
                // Without this, a draw function that did nothing would pass the erase check.
                ASSERT_NE(DisplayedFrame(), before);
                draw(kBack);
                EXPECT_EQ(DisplayedFrame(), before);
            }
}

TEST_F(RenderBlocks, ErasingTheHangingWallBlanksTheFootwallUnderIt) {
    // Drawing starts on the screen as SetUp leaves it, without ClearScreen, so the drawing
    // viewport must already be set by then.
    scene.showHiddenLines = true;
    render::DrawFootwall(kDraw);
    render::DrawHangingWall(kDraw);
    render::DrawHangingWall(kBack);

    const std::uint32_t background = gfx::displaypalette()[0];
    const auto silhouette = Silhouette(scene.hangingWallOutline);
    for (int y = 0; y < 404; ++y)
        for (int x = 0; x < 631; ++x)
            if (InsideOrOn(silhouette, x, y)) {
                ASSERT_EQ(gfx::displayedcolor(x + kOriginX, y + kOriginY), background) << x << "," << y;
            }
    for (const ScreenPoint p : Segment(scene.footwallOutline[6], scene.footwallOutline[1])) EXPECT_EQ(At(p), kDraw);

    // One move step: after the erase, the new outline and both blocks give the
    // same picture as drawing the moved hanging wall afresh.
    testing_support::PlaceHangingWallAt(115 + 9, 150 + 13);
    // The erase also blanked the part of the footwall under the wall, so the footwall is drawn
    // again. It has to come first, because the hanging wall must cover it.
    render::DrawFootwall(kDraw);
    render::DrawHangingWall(kDraw);
    const Displayed stepped = DisplayedFrame();
    ClearScreen();
    render::DrawFootwall(kDraw);
    render::DrawHangingWall(kDraw);
    EXPECT_EQ(stepped, DisplayedFrame());
}

TEST_F(RenderBlocks, HangingWallFarDownLeavesTheLegendPanel) {
    gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
    gfx::settextjustify(gfx::kLeftText, gfx::kCenterVertText);
    gfx::setcolor(15);
    screens::DrawMoveLegend();
    // Taken after the legend and before the blocks, so any later difference in the panel comes
    // from the blocks.
    const gfx::Frame before = gfx::screen();

    // The front top edge is now at viewport row 380, leaving 24 rows down to 403. The rest of the
    // block would land on the panel if it were not clipped.
    testing_support::PlaceHangingWallAt(115 + 20, 150 + 230);
    render::DrawFootwall(kDraw);
    render::DrawHangingWall(kDraw);
    // The block reaches the bottom row of the viewport (screen row 438) ...
    EXPECT_EQ(At(scene.hangingWallOutline[5].x, 403), kDraw);
    // ... and not a pixel of the panel or below it changes.
    const auto panelStart = static_cast<std::ptrdiff_t>(439 * gfx::kScreenWidth);
    // Rows are stored one after another, so a single range from row 439, the first below the
    // viewport, covers everything to the end of the screen.
    EXPECT_TRUE(std::equal(before.begin() + panelStart, before.end(), gfx::screen().begin() + panelStart));
}

// The hanging wall's erase blanks its silhouette and bands, each pixel once,
// instead of drawing every part again: over random sizes, dips, places (the
// viewport's edges included) and switches it must blank exactly the pixels
// that drawing wrote, and leave the settings as drawing in backColor does.
TEST_F(RenderBlocks, ErasingTheHangingWallBlanksExactlyWhatItsDrawingWrote) {
    // A fixed seed repeats the same trials on every run. Adding, removing or reordering a call of
    // rng changes all the trials after it.
    std::mt19937 rng(90);
    constexpr int kMarker = 13;  // a colour the blocks never use
    for (int trial = 0; trial < 150; ++trial) {
        // Every third trial takes a height of 10 to 14, so that very small blocks occur often; the
        // others range from 10 to 250.
        const int height = trial % 3 == 0 ? 10 + static_cast<int>(rng() % 5) : 10 + static_cast<int>(rng() % 241);
        testing_support::SetSceneAtHeight(static_cast<numbers::int16>(height));
        // Gives dips from 12 to 110, so the complement below runs from 78 down to -20 and both
        // directions of slant are covered. Both values are set before the trace is laid out again.
        scene.dipAngle = static_cast<numbers::int16>(12 + rng() % 99);
        scene.dipComplement = numbers::Real(static_cast<numbers::Ext>(90 - scene.dipAngle));
        testing_support::LayOutTrace();
        // Shifts by -300 to 399 across and -200 to 299 down, enough to push the block partly or
        // wholly past the viewport's edges.
        const int dx = static_cast<int>(rng() % 700) - 300, dy = static_cast<int>(rng() % 500) - 200;
        testing_support::PlaceHangingWallAt(static_cast<numbers::int16>(scene.hangingWallX + dx), static_cast<numbers::int16>(scene.hangingWallY + dy));
        scene.showBedding = rng() % 4 != 0;
        scene.showHiddenLines = rng() % 2 == 0;
        SCOPED_TRACE(testing::Message() << "trial " << trial << ": height " << height << " dip " << scene.dipAngle
                                        << " shift " << dx << "," << dy << " bedding " << scene.showBedding
                                        << " hidden " << scene.showHiddenLines);
        gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
        // The whole screen is filled with a colour that the blocks do not use, so a pixel that
        // still holds it was not written. On a blank screen, writing background would go
        // unnoticed.
        gfx::setfillstyle(gfx::kSolidFill, kMarker);
        gfx::bar(0, 0, gfx::getmaxx(), gfx::getmaxy());
        gfx::setviewport(screens::kDrawingLeft, screens::kDrawingTop, screens::kDrawingRight,
                         screens::kDrawingBottom, true);
        render::DrawHangingWall(kDraw);
        const gfx::Frame drawn = gfx::screen();
        // The position that the drawing leaves; the erase must end at the same point although it
        // works differently.
        const int x = gfx::getx(), y = gfx::gety();
        render::DrawHangingWall(kBack);
        EXPECT_EQ(gfx::getcolor(), kBack);
        EXPECT_EQ(gfx::getx(), x);
        EXPECT_EQ(gfx::gety(), y);
        const std::uint32_t background = gfx::displaypalette()[0];
        // Runs over the full screen and not just the viewport, so writes that escape the clipping
        // are caught as well.
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const int px = static_cast<int>(i % gfx::kScreenWidth), py = static_cast<int>(i / gfx::kScreenWidth);
            if (drawn[i] == kMarker) {
                ASSERT_EQ(gfx::screen()[i], kMarker) << "written though the drawing left it: " << px << "," << py;
            } else {
                ASSERT_EQ(gfx::displayedcolor(px, py), background) << "left showing: " << px << "," << py;
            }
        }
    }
}

// The move mode takes the hanging wall off by putting back a layer of the
// footwall and copies kept drawings of it to its new place. Over random
// sizes, dips, switches and runs of moves (small steps, jumps, the viewport's
// edges and beyond), with something already on the screen under the blocks,
// every pixel and the settings must be what erasing the wall, drawing the
// footwall again and drawing the wall at its new place leave.
TEST_F(RenderBlocks, MovingTheHangingWallLeavesWhatErasingAndDrawingLeave) {
    std::mt19937 rng(24);
    // One layer serves all trials, so it has to be cleared before each footwall is recorded.
    static gfx::Layer under;
    constexpr int kMarker = 13;  // what lay on the screen before the blocks
    auto moveTo = [](int x, int y) {
        testing_support::PlaceHangingWallAt(static_cast<numbers::int16>(x), static_cast<numbers::int16>(y));
    };
    // Both runs of a trial must start from this same screen, since whole frames are compared. The
    // dotted ground makes neighbouring pixels differ, so a pixel put back wrongly is more likely
    // to show than on a flat colour.
    auto startScreen = [] {
        gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
        gfx::clearviewport();
        gfx::setfillstyle(gfx::kCloseDotFill, kMarker);
        gfx::bar(0, 0, gfx::getmaxx(), gfx::getmaxy());
        gfx::setviewport(screens::kDrawingLeft, screens::kDrawingTop, screens::kDrawingRight,
                         screens::kDrawingBottom, true);
    };
    for (int trial = 0; trial < 60; ++trial) {
        const int height = 10 + static_cast<int>(rng() % 241);
        testing_support::SetSceneAtHeight(static_cast<numbers::int16>(height));
        scene.dipAngle = static_cast<numbers::int16>(12 + rng() % 99);
        scene.dipComplement = numbers::Real(static_cast<numbers::Ext>(90 - scene.dipAngle));
        testing_support::LayOutTrace();
        scene.showBedding = rng() % 4 != 0;
        scene.showHiddenLines = rng() % 2 == 0;
        std::vector<std::array<int, 2>> places = {{scene.hangingWallX, scene.hangingWallY}};
        for (int k = 0; k < 20; ++k) {
            // Copied, not referenced: push_back may move the vector's storage while its argument
            // is still built from the last place.
            const std::array<int, 2> last = places.back();
            // Moves 7 and 14 of the 20 are jumps of up to 300 pixels either way; the others go up
            // to 9. For 9 the remainder is 0 to 18, which becomes -9 to 9.
            const int jump = k % 7 == 6 ? 300 : 9;
            places.push_back({last[0] + static_cast<int>(rng() % (2 * jump + 1)) - jump,
                              last[1] + static_cast<int>(rng() % (2 * jump + 1)) - jump});
        }
        SCOPED_TRACE(testing::Message() << "trial " << trial << ": height " << height << " dip " << scene.dipAngle
                                        << " bedding " << scene.showBedding << " hidden " << scene.showHiddenLines);
        // As drawn and erased.
        startScreen();
        std::vector<gfx::Frame> expected;
        moveTo(places[0][0], places[0][1]);
        render::DrawFootwall(kDraw);
        render::DrawHangingWall(kDraw);
        for (std::size_t k = 1; k < places.size(); ++k) {
            // The erase works from the scene's current position, so it must come before moveTo.
            // Then the footwall is repaired and the wall drawn at its new place.
            render::DrawHangingWall(kBack);
            render::DrawFootwall(kDraw);
            moveTo(places[k][0], places[k][1]);
            render::DrawHangingWall(kDraw);
            expected.push_back(gfx::screen());
        }
        // Settings after the last reference drawing, to be compared with those that the moves
        // leave.
        const int color = gfx::getcolor(), x = gfx::getx(), y = gfx::gety();
        // As moved.
        startScreen();
        moveTo(places[0][0], places[0][1]);
        gfx::ClearLayer(under);
        // The footwall is drawn between BeginLayer and EndLayer so that under holds it for the
        // moves. It is then put on the screen before the wall is stamped over it.
        gfx::BeginLayer(under);
        render::DrawFootwall(kDraw);
        gfx::EndLayer();
        gfx::RestoreWritten(under, under.written);
        render::StampHangingWall(kDraw);
        for (std::size_t k = 1; k < places.size(); ++k) {
            moveTo(places[k][0], places[k][1]);
            // Here the scene already holds the new place, unlike in the reference run, where the
            // erase comes first. Neither argument carries the old place, so the function depends
            // on the earlier stamp or move having been made.
            render::MoveHangingWall(kDraw, under);
            // Compares colour indexes, which is stricter than comparing displayed colours. Entry k
            // - 1 belongs to move k, as the first place has no entry. The test stops at the first
            // difference, because later moves build on this screen.
            ASSERT_TRUE(gfx::screen() == expected[k - 1]) << "move " << k << " to " << places[k][0] << ","
                                                          << places[k][1];
        }
        EXPECT_EQ(gfx::getcolor(), color);
        EXPECT_EQ(gfx::getx(), x);
        EXPECT_EQ(gfx::gety(), y);
    }
}

}  // namespace
