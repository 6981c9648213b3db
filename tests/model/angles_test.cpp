#include "model/angles.hpp"

#include <gtest/gtest.h>

namespace model {
namespace {

TEST(MeasureAngle, FromTheOrigin) {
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
}

// The dip mode's strike direction: the receding edge rises at 45 degrees for
// every block depth but 0.
TEST(MeasureAngle, RecedingEdgeIsAlways45) {
    for (int16 depth = 1; depth <= 400; ++depth) {
        ASSERT_EQ(MeasureAngle(205, 150, 205 + depth, 150 - depth), 45) << depth;
    }
    EXPECT_EQ(MeasureAngle(205, 150, 205, 150), 0);
}

}  // namespace
}  // namespace model
