#include "model/trace.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "ext_support.hpp"
#include "scene/block.hpp"
#include "scene_fixture.hpp"
#include "scene_steps.hpp"

namespace model {
namespace {

using model::testing::SetBlocks;
using testing_support::ExtOf;

struct LayoutCase {
    int16 size;
    int16 dip;
    int16 faultOffset;
    std::array<int16, 4> traceOffsets;
    std::array<int16, 4> depths;
};

constexpr std::array<int16, 4> kDepths90 = {0, 30, 60, 90};

constexpr LayoutCase kLayouts[] = {
    {90, 12, 415, {0, 144, 293, 414}, kDepths90},
    {90, 30, 156, {0, 52, 104, 155}, kDepths90},
    {90, 45, 90, {0, 30, 60, 90}, kDepths90},
    {90, 60, 52, {0, 17, 35, 52}, kDepths90},
    {90, 89, 2, {0, 1, 1, 2}, kDepths90},
    {90, 90, 0, {0, 0, 0, 0}, kDepths90},
    {90, 91, -2, {0, -1, -1, -2}, kDepths90},
    {90, 110, -33, {0, -11, -22, -33}, kDepths90},
    {100, 45, 100, {0, 33, 66, 99}, {0, 33, 66, 99}},
    {100, 12, 464, {0, 150, 304, 455}, {0, 33, 66, 99}},
    {91, 12, 424, {0, 144, 293, 414}, kDepths90},
    {60, 110, -23, {0, -7, -15, -22}, {0, 20, 40, 60}},
};

TEST(LayoutFaultTrace, WorkedValues) {
    for (const LayoutCase& c : kLayouts) {
        SetBlocks(c.size, c.dip);
        testing_support::LayOutTrace();
        const auto& s = scene::scene;
        const std::string label = "size " + std::to_string(c.size) + " dip " + std::to_string(c.dip);
        EXPECT_EQ(s.faultOffset, c.faultOffset) << label;
        for (int i = 1; i <= 4; ++i) {
            const scene::BeddingLayer& layer = s.beddingLayers[i];
            EXPECT_EQ(layer.traceOffset, c.traceOffsets[static_cast<std::size_t>(i - 1)]) << label << " entry " << i;
            EXPECT_EQ(layer.depth, c.depths[static_cast<std::size_t>(i - 1)]) << label << " entry " << i;
            EXPECT_EQ(layer.anchorX, s.hangingWallX + c.size) << label << " entry " << i;
        }
        // The footwall outline follows the new trace: its bottom-right corner ends it.
        const scene::ScreenPoint bottomRight = s.footwallOutline[scene::frontBottomRight];
        EXPECT_EQ(bottomRight.x, s.footwallX + c.size + c.faultOffset) << label;
        EXPECT_EQ(bottomRight.y, s.footwallY + c.size) << label;
    }
}

TEST(LayoutFaultTrace, LeavesTheFifthEntryAlone) {
    SetBlocks(90, 45);
    scene::scene.beddingLayers[5] = scene::BeddingLayer{7, 8, 9};
    testing_support::LayOutTrace();
    EXPECT_EQ(scene::scene.beddingLayers[5], (scene::BeddingLayer{7, 8, 9}));
}

// At depth 0 both points of the dip line coincide; the nudge of the
// horizontal line decides the entry for narrow blocks, whatever the dip.
TEST(LayoutFaultTrace, TopEntryForSmallWidths) {
    for (int16 width = 1; width <= 12; ++width) {
        const int16 expected = width >= 7 ? 0 : width >= 2 ? -1 : -2;
        for (const int16 dip : {12, 30, 45, 60, 89, 90, 91, 110}) {
            SetBlocks(width, dip);
            testing_support::LayOutTrace();
            EXPECT_EQ(scene::scene.beddingLayers[1].traceOffset, expected) << "width " << width << " dip " << dip;
        }
    }
}

TEST(TraceOffsetAtDepth, ShallowDipFollowsTheRoundedDipLine) {
    SetBlocks(90, 12);
    // Q - P is (88, 19): the result is 415, not 90 * cot 12 (423).
    EXPECT_EQ(TraceOffsetAtDepth(Real(78), 115, 150, 90, 90, 90), 415);
    EXPECT_EQ(TraceOffsetAtDepth(Real(78), 115, 150, 90, 205, 90), 414);
}

TEST(TraceOffsetAtDepth, IntegerSumsAreRangeChecked) {
    SetBlocks(90, 45);
    try {
        TraceOffsetAtDepth(Real(45), 32700, 150, 30, 90, 90);
        ADD_FAILURE() << "no range check";
    } catch (const numbers::RuntimeError& e) {
        EXPECT_EQ(e.code, numbers::kErrorRangeCheck);
    }
}

// Each nudged line must still pass through the (moved) first point and the second.
TEST(LineThroughPoints, NudgesKeepTheDivisionDefined) {
    struct Case {
        Ext x1, y1, x2, y2;
        Ext throughX, throughY;  // where the first point ends up
        Ext slope;               // approximately
    };
    const Case cases[] = {
        {3, 4, 9, 16, 3, 4, 2},              // ordinary: no nudge
        {0, 10, 50, 10, 0, ExtOf(10.1L), ExtOf(-0.002L)},  // same height: first point 0.1 lower
        {3, 0, 3, 10, ExtOf(3.1L), 0, -100},               // same x: first point 0.1 to the right
        {5, 5, 5, 5, ExtOf(5.1L), ExtOf(5.1L), 1},         // equal points: both nudges
    };
    for (const Case& c : cases) {
        Real slope, intercept;
        LineThroughPoints(c.x1, c.y1, c.x2, c.y2, slope, intercept);
        const double tolerance = 1e-9 * (1 + std::fabs(c.slope.ToDouble()));
        EXPECT_NEAR(slope.value().ToDouble(), c.slope.ToDouble(), tolerance);
        EXPECT_NEAR((slope * c.throughX + intercept).ToDouble(), c.throughY.ToDouble(), 1e-9);
        EXPECT_NEAR((slope * c.x2 + intercept).ToDouble(), c.y2.ToDouble(), 1e-9);
    }
}

}  // namespace
}  // namespace model
