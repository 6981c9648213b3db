// The move mode's overlay of block names and the net-slip arrow, drawn alone
// on a cleared screen and compared with the same texts and lines drawn
// directly at positions worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "default_scene.hpp"
#include "gfx/graph.hpp"
#include "model/outlines.hpp"
#include "model/projection.hpp"
#include "model/trace.hpp"
#include "render/overlay.hpp"
#include "scene/scene.hpp"

namespace {

using render::ScreenBox;
using scene::ScreenPoint;
using scene::scene;

constexpr int kWhite = 15, kBack = 8;
constexpr std::array<ScreenBox, 1> kWholeArea = {{{5, 35, 635, 438}}};

// A cleared screen, and the default blocks at a dip with the hanging wall
// moved by the two amounts.
void SetScene(numbers::int16 dip, numbers::int16 strikeSlip, numbers::int16 dipSlip) {
    testing_support::StartMainFrameGraphics();
    testing_support::SetDefaultScene();
    scene.dipAngle = dip;
    scene.dipComplement = numbers::Real(static_cast<numbers::Ext>(90 - dip));
    testing_support::LayOutTrace();
    scene.strikeSlip = strikeSlip;
    scene.dipSlip = dipSlip;
    model::ProjectSlip(scene.strikeLineAngle, strikeSlip, scene.strikeShiftX, scene.strikeShiftY);
    model::ProjectSlip(scene.dipComplement, dipSlip, scene.dipShiftX, scene.dipShiftY);
    testing_support::PlaceHangingWallAt(numbers::Checked<numbers::int16>(scene.hangingWallX + scene.strikeShiftX + scene.dipShiftX), numbers::Checked<numbers::int16>(scene.hangingWallY + scene.strikeShiftY + scene.dipShiftY));
    scene.showLabels = true;
}

void DrawOverlay(int colour) {
    render::DrawLeftBlockName(static_cast<numbers::int16>(colour));
    render::DrawRightBlockName(static_cast<numbers::int16>(colour));
    render::DrawNetSlipArrow(static_cast<numbers::int16>(colour), kWholeArea);
}

struct Text {
    int x, y;
    const char* text;
};
struct Line {
    ScreenPoint from, to;
};

// The frame of the given texts and lines in white, drawn directly.
gfx::Frame Expected(const std::vector<Text>& texts, const std::vector<Line>& lines) {
    testing_support::StartMainFrameGraphics();
    gfx::setcolor(kWhite);
    for (const Text& t : texts) gfx::outtextxy(t.x, t.y, t.text);
    for (const Line& l : lines) gfx::line(l.from.x, l.from.y, l.to.x, l.to.y);
    const gfx::Frame frame = gfx::screen();
    gfx::clearviewport();
    return frame;
}

long Count(int colour) {
    const gfx::Frame& f = gfx::screen();
    return std::count(f.begin(), f.end(), static_cast<std::uint8_t>(colour));
}

struct OverlayCase {
    const char* name;
    numbers::int16 dip, strikeSlip, dipSlip;
    std::vector<Text> texts;
    std::vector<Line> arrow;  // shaft, then the two strokes of the head
};

TEST(Overlay, NamesAndArrowAtTheirPlacesAndErasedWithoutTrace) {
    const OverlayCase cases[] = {
        // The hanging wall moved by (12, 4) to (127, 154): the names on one line
        // each, centred in the band above the first boundary (30 rows down).
        {"dip 45",
         45, 6, 12,
         {{46, 165, "FOOTWALL"}, {177, 169, "HANGING WALL"}},
         {{{115, 150}, {127, 154}}, {{127, 154}, {123, 150}}, {{127, 154}, {121, 155}}}},
        // Overturned: the left block is the hanging wall; its name is too wide
        // for the face and goes over two lines. The right block, moved by
        // (-2, -8) to (113, 142), is the footwall.
        {"dip 100",
         100, -6, -12,
         {{41, 160, "HANGING"}, {53, 170, "WALL"}, {117, 157, "FOOTWALL"}},
         {{{115, 150}, {113, 142}}, {{113, 142}, {111, 148}}, {{113, 142}, {117, 146}}}},
    };
    for (const OverlayCase& c : cases) {
        const gfx::Frame expected = Expected(c.texts, c.arrow);
        SetScene(c.dip, c.strikeSlip, c.dipSlip);
        DrawOverlay(kWhite);
        EXPECT_TRUE(gfx::screen() == expected) << c.name;

        DrawOverlay(kBack);
        EXPECT_EQ(Count(kWhite), 0) << c.name;
        EXPECT_EQ(Count(0) + Count(kBack), static_cast<long>(gfx::screen().size())) << c.name;
    }
}

TEST(Overlay, NothingWhileOffOrAtRest) {
    SetScene(45, 6, 12);
    scene.showLabels = false;
    DrawOverlay(kWhite);
    EXPECT_EQ(Count(kWhite), 0) << "switched off";

    SetScene(45, 0, 0);
    render::DrawNetSlipArrow(kWhite, kWholeArea);
    EXPECT_EQ(Count(kWhite), 0) << "no movement, no arrow";
}

// 10-pixel blocks: the band above the first boundary is 3 rows high and no
// face holds a name. Each name stands beside the blocks, off both, with a
// leader from next to it into its own block's front face; drawn again in
// the background colour, nothing is left.
TEST(Overlay, ANameThatFitsNoFaceStandsBesideItsBlockWithALeader) {
    SetScene(45, 6, 12);
    scene.blockWidth = scene.blockHeight = 10;
    scene.depthDx = scene.depthDy = 4;
    scene.hangingWallX = 35;
    testing_support::LayOutTrace();
    testing_support::PlaceHangingWallAt(35, 150);
    const render::NamePlace left = render::PlaceLeftBlockName(), right = render::PlaceRightBlockName();
    const auto boxOf = [](const scene::BlockOutline& o) {
        ScreenBox b{o[scene::frontTopLeft].x, o[scene::frontTopLeft].y, o[scene::frontTopLeft].x, o[scene::frontTopLeft].y};
        for (int v = scene::frontTopLeft; v <= scene::backBottomRight; ++v)
            b = {std::min<int>(b.left, o[v].x), std::min<int>(b.top, o[v].y), std::max<int>(b.right, o[v].x), std::max<int>(b.bottom, o[v].y)};
        return b;
    };
    const ScreenBox footwall = boxOf(scene.footwallOutline), hangingWall = boxOf(scene.hangingWallOutline);
    // Inside a face: right of its left side and left of its right side on
    // the leader's row, between its top and bottom edges.
    const auto onFrontFace = [](const scene::BlockOutline& o, ScreenPoint p) {
        const auto sideX = [&](scene::Vertex top, scene::Vertex bottom) {
            return o[top].x + (o[bottom].x - o[top].x) * (p.y - o[top].y) / (o[bottom].y - o[top].y);
        };
        return p.y >= o[scene::frontTopLeft].y && p.y <= o[scene::frontBottomLeft].y &&
               p.x >= sideX(scene::frontTopLeft, scene::frontBottomLeft) && p.x <= sideX(scene::frontTopRight, scene::frontBottomRight);
    };
    for (const auto& [name, place, own] : {std::tuple{"left", left, &scene.footwallOutline},
                                           std::tuple{"right", right, &scene.hangingWallOutline}}) {
        ASSERT_EQ(place.count, 1) << name;
        EXPECT_FALSE(render::BoxesMeet(place.box, footwall)) << name;
        EXPECT_FALSE(render::BoxesMeet(place.box, hangingWall)) << name;
        ASSERT_TRUE(place.leader) << name;
        EXPECT_TRUE(onFrontFace(*own, place.to)) << name << " leader ends at " << place.to.x << "," << place.to.y;
        EXPECT_LE(std::abs(place.from.x - std::clamp<int>(place.from.x, place.box.left, place.box.right)), 2) << name;
        EXPECT_LE(std::abs(place.from.y - std::clamp<int>(place.from.y, place.box.top, place.box.bottom)), 2) << name;
    }
    EXPECT_EQ(left.lines[0].text(), "FOOTWALL");
    EXPECT_EQ(right.lines[0].text(), "HANGING WALL");
    EXPECT_FALSE(render::BoxesMeet(left.box, right.box));

    render::DrawLeftBlockName(kWhite);
    render::DrawRightBlockName(kWhite);
    EXPECT_GT(Count(kWhite), 0);
    render::DrawLeftBlockName(kBack);
    render::DrawRightBlockName(kBack);
    EXPECT_EQ(Count(kWhite), 0);
}

TEST(Overlay, ArrowKeepsToItsAreaAndLeavesTheViewportAsItWas) {
    SetScene(45, 40, 80);  // a long arrow down and to the right
    gfx::setviewport(5, 35, 635, 440, true);
    const std::array<ScreenBox, 2> area = {{{5, 35, 200, 250}, {300, 35, 635, 438}}};
    render::DrawNetSlipArrow(kWhite, area);
    gfx::ViewPortType after{};
    gfx::getviewsettings(after);
    EXPECT_EQ(after.left, 5);
    EXPECT_EQ(after.top, 35);
    EXPECT_EQ(after.bottom, 440);
    EXPECT_TRUE(after.clip);
    long inside = 0, outside = 0;
    for (int y = 0; y < gfx::kScreenHeight; ++y) {
        for (int x = 0; x < gfx::kScreenWidth; ++x) {
            if (gfx::screen()[static_cast<std::size_t>(y * gfx::kScreenWidth + x)] != kWhite) continue;
            const bool in = std::any_of(area.begin(), area.end(), [&](const ScreenBox& b) {
                return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
            });
            (in ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST(Overlay, HeadStrokesSixPixelsAt30DegreesFromTheShaft) {
    struct Case {
        int dx, dy;
        ScreenPoint a, b;
    };
    // From a tip at (100, 100): 6 cos 30 = 5.2 back along the shaft, 3 across it.
    const Case cases[] = {
        {0, 8, {103, 95}, {97, 95}},     // down
        {0, -1, {97, 105}, {103, 105}},  // up, one pixel
        {20, 0, {95, 97}, {95, 103}},    // right
        {-7, 7, {106, 98}, {102, 94}},   // down and to the left
    };
    for (const Case& c : cases) {
        const auto head = render::ArrowHead({100, 100}, c.dx, c.dy);
        EXPECT_EQ(head[0], c.a) << c.dx << "," << c.dy;
        EXPECT_EQ(head[1], c.b) << c.dx << "," << c.dy;
    }
}

}  // namespace
