#include "model/angles.hpp"

#include <gtest/gtest.h>

#include "input/services.hpp"
#include "model/projection.hpp"
#include "scene_fixture.hpp"

namespace model {
namespace {

using model::testing::SetBlocks;

int beeps = 0;
void CountBeep() { ++beeps; }

class AngleTest : public ::testing::Test {
protected:
    void SetUp() override {
        beeps = 0;
        input::SetObservers(nullptr, CountBeep);
    }
    void TearDown() override { input::SetObservers(nullptr, nullptr); }
};

TEST_F(AngleTest, MeasureAngleFromTheOrigin) {
    struct Case {
        int16 x, y, angle;
    };
    const Case cases[] = {
        {10, 0, 0},   {0, 10, 90},   {0, 0, 0},     {10, -10, 45}, {-10, 10, 45},
        {10, 10, 135}, {3, -1, 18},  {1, -3, 72},   {200, -1, 0},  {200, 1, 180},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeasureAngle(0, 0, c.x, c.y), c.angle) << c.x << "," << c.y;
        // Exchanging the points, or moving both, changes nothing.
        EXPECT_EQ(MeasureAngle(c.x, c.y, 0, 0), c.angle) << c.x << "," << c.y << " reversed";
        EXPECT_EQ(MeasureAngle(115 + c.x, 150 + c.y, 115, 150), c.angle) << c.x << "," << c.y << " moved";
    }
    EXPECT_EQ(beeps, 0);
}

// The dip mode's strike direction: the receding edge rises at 45 degrees for
// every block depth but 0.
TEST_F(AngleTest, RecedingEdgeIsAlways45) {
    for (int16 depth = 1; depth <= 400; ++depth) {
        ASSERT_EQ(MeasureAngle(205, 150, 205 + depth, 150 - depth), 45) << depth;
    }
    EXPECT_EQ(MeasureAngle(205, 150, 205, 150), 0);
}

// The Enter measurement of the move mode: project the slips, measure, fold.
TEST_F(AngleTest, MeasureRakeOfMoveModeShifts) {
    struct Case {
        int16 strikeSlip, dipSlip, dipAngle;
        int16 netX, netY;
        int16 angle, raw;
        bool beep;
        int16 rake;
    };
    const Case cases[] = {
        {4, 0, 45, 3, -3, 45, 45, false, 0},    {-4, 0, 45, -3, 3, 45, 45, false, 0},
        {0, 4, 45, 3, 3, 135, 135, true, 90},   {0, -4, 45, -3, -3, 135, 135, true, 90},
        {4, 4, 45, 6, 0, 0, 90, true, 45},      {8, 4, 45, 9, -3, 18, 72, true, 27},
        {4, 8, 45, 9, 3, 162, 108, true, 63},   {-8, 8, 45, 0, 12, 90, 0, true, 45},
        {8, 8, 60, 10, 1, 174, 81, true, 36},   {0, 8, 12, 8, 2, 166, 137, true, 88},
        {0, 8, 30, 7, 4, 150, 135, true, 90},   {0, 8, 60, 4, 7, 120, 135, true, 90},
        {0, 8, 90, 0, 8, 90, 45, true, 0},      {0, 8, 100, -1, 8, 83, 48, true, 3},
        {0, 0, 45, 0, 0, 0, 90, false, 45},     {0, 8, 89, 0, 8, 90, 44, true, 1},
        {0, 40, 89, 1, 40, 91, 135, true, 90},
    };
    for (const Case& c : cases) {
        SetBlocks(90, c.dipAngle);
        auto& s = scene::scene;
        s.strikeSlip = c.strikeSlip;
        s.dipSlip = c.dipSlip;
        ProjectSlip(s.strikeLineAngle, s.strikeSlip, s.strikeShiftX, s.strikeShiftY);
        ProjectSlip(s.dipComplement, s.dipSlip, s.dipShiftX, s.dipShiftY);
        const int16 x2 = Checked<int16>(s.footwallX + s.strikeShiftX + s.dipShiftX);
        const int16 y2 = Checked<int16>(s.footwallY + s.strikeShiftY + s.dipShiftY);
        const std::string label = std::to_string(c.strikeSlip) + "/" + std::to_string(c.dipSlip) + " at " +
                                  std::to_string(c.dipAngle);

        EXPECT_EQ(x2 - s.footwallX, c.netX) << label;
        EXPECT_EQ(y2 - s.footwallY, c.netY) << label;
        EXPECT_EQ(MeasureAngle(s.footwallX, s.footwallY, x2, y2), c.angle) << label;
        beeps = 0;
        const int16 raw = MeasureRake(s.footwallX, s.footwallY, x2, y2);
        EXPECT_EQ(raw, c.raw) << label;
        EXPECT_EQ(beeps, c.beep ? 1 : 0) << label;
        EXPECT_EQ(FoldRake(raw), c.rake) << label;
    }
}

// Raw rakes run from 0 to 179 + 33 (the correction at a dip of 12).
TEST_F(AngleTest, FoldKeepsEveryRawValueIn0To90) {
    for (int16 raw = 0; raw <= 212; ++raw) {
        const int16 rake = FoldRake(raw);
        ASSERT_GE(rake, 0) << raw;
        ASSERT_LE(rake, 90) << raw;
    }
    EXPECT_EQ(FoldRake(45), 0);
    EXPECT_EQ(FoldRake(135), 90);
    EXPECT_EQ(FoldRake(179), 46);
    EXPECT_EQ(FoldRake(180), 45);
}

}  // namespace
}  // namespace model
