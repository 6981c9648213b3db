// The true dip and its side: what the readout, F8 and the worksheets state.
#include "model/dip.hpp"

#include <gtest/gtest.h>

namespace model {
namespace {

TEST(Dip, TrueDipAndSideOfASetDip) {
    struct Case {
        int16 set, trueDip;
        DipSide side;
    };
    const Case cases[] = {
        {12, 12, DipSide::towardsRight}, {60, 60, DipSide::towardsRight},  {89, 89, DipSide::towardsRight},
        {90, 90, DipSide::vertical},     {91, 89, DipSide::towardsLeft},   {102, 78, DipSide::towardsLeft},
        {110, 70, DipSide::towardsLeft},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrueDip(c.set), c.trueDip) << c.set;
        EXPECT_EQ(SideOfDip(c.set), c.side) << c.set;
    }
}

// Set values either side of 90 by the same amount are the same plane seen
// from its other side: the same true dip, opposite sides.
TEST(Dip, MirroredAboutTheVertical) {
    for (int16 d = 12; d < 90; ++d) {
        const auto mirrored = static_cast<int16>(180 - d);
        EXPECT_EQ(TrueDip(mirrored), TrueDip(d)) << d;
        EXPECT_EQ(SideOfDip(d), DipSide::towardsRight) << d;
        EXPECT_EQ(SideOfDip(mirrored), DipSide::towardsLeft) << d;
        EXPECT_LE(TrueDip(mirrored), 90) << d;
    }
}

}  // namespace
}  // namespace model
