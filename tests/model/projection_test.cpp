/*
 * Checks that ProjectSlip splits a signed amount into x, the amount times the angle's sine, and y,
 * the amount times its cosine, both rounded to int16, and that a result too large for int16 raises
 * an error.
 */
#include "model/projection.hpp"

#include <gtest/gtest.h>

namespace model {
namespace {

struct Case {
    // In degrees from the y axis towards x: 135 with amount 4 gives 2.83 and -2.83, hence 3 and
    // -3.
    Ext angle;
    int16 amount;
    int16 x;
    int16 y;
};

// At 30 and 60 degrees the radian value, held as a Real, puts the sine and the
// cosine a few 1e-13 off one half; that decides where odd amounts round to.
constexpr Case kCases[] = {
    {0, 90, 0, 90},     {90, 90, 90, 0},    {-20, 90, -31, 85}, {78, 90, 88, 19},   {135, 4, 3, -3},
    {135, 8, 6, -6},    {135, 90, 64, -64}, {45, 90, 64, 64},   {180, 7, 0, -7},    {0, -32768, 0, -32768},
    {30, 1, 1, 1},      {30, 3, 2, 3},      {30, 5, 3, 4},      {30, -3, -2, -3},   {30, 90, 45, 78},
    {60, 1, 1, 0},      {60, 3, 3, 1},      {60, 5, 4, 2},      {60, -3, -3, -1},   {60, 8, 7, 4},
};

TEST(ProjectSlip, WorkedValues) {
    for (const Case& c : kCases) {
        // No row expects -999, so an output left unwritten fails.
        int16 x = -999;
        int16 y = -999;
        ProjectSlip(Real(c.angle), c.amount, x, y);
        EXPECT_EQ(x, c.x) << "angle " << c.angle.ToDouble() << " amount " << c.amount;
        EXPECT_EQ(y, c.y) << "angle " << c.angle.ToDouble() << " amount " << c.amount;
    }
}

TEST(ProjectSlip, NoMovementAtAnyAngle) {
    for (int angle = -360; angle <= 360; angle += 15) {
        int16 x = -1;
        int16 y = -1;
        ProjectSlip(Real(angle), 0, x, y);
        EXPECT_EQ(x, 0) << angle;
        EXPECT_EQ(y, 0) << angle;
    }
}

TEST(ProjectSlip, MinusFullRangeAlongAMinusOneComponentIsError201) {
    // The cosine of 180 and the sine of 270 are -1, turning -32768 into 32768, one past int16's
    // maximum.
    for (const Ext angle : {Ext(180), Ext(270)}) {
        int16 x = 0;
        int16 y = 0;
        try {
            ProjectSlip(Real(angle), -32768, x, y);
            // Not fatal, so the other angle is still tried.
            ADD_FAILURE() << "no range check at " << angle.ToDouble();
        } catch (const numbers::RuntimeError& e) {
            EXPECT_EQ(e.code, numbers::kErrorRangeCheck);
        }
    }
}

}  // namespace
}  // namespace model
