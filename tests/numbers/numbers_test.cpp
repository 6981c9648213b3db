/*
 * Checks how Ext values are narrowed to the six-byte Real and to int16, and what happens when they
 * do not fit. The conversions report failure by throwing RuntimeError, so ErrorOf and PlaceOf run
 * an action and turn the error's code or source place into a value to compare. The two narrowings
 * treat ties differently: Real rounds halves away from zero, RoundToInt16 to the even neighbour.
 */
#include "numbers/numbers.hpp"

#include <gtest/gtest.h>

#include "ext_support.hpp"

namespace numbers {
namespace {

using Bytes6 = std::array<std::uint8_t, 6>;
using testing_support::ExtOf;

Ext Pow2(int e) { return Ext::Scaled(1, e); }

// Returns 0 when nothing was thrown. An exception of another type passes through and fails the
// test.
int ErrorOf(auto&& action) {
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.code;
    }
    return 0;
}

SourcePlace PlaceOf(auto&& action) {
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.where;
    }
    return {};
}

// A run-time error names the line of the statement whose check failed.
TEST(RunError, NamesThePlaceOfTheCheck) {
    // The layout counts here: the first lambda must stay two lines below this one, and the others
    // must follow one to a line, or the sum here.line + 2 + i no longer holds.
    const SourcePlace here = SourcePlace::Here();
    const SourcePlace places[] = {
        PlaceOf([] { Checked<int16>(40000); }),
        PlaceOf([] { Real r = Ext::Scaled(1, 200); (void)r; }),
        PlaceOf([] { RoundToInt16(Ext(70000)); }),
    };
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_STREQ(places[i].file, here.file);
        EXPECT_EQ(places[i].line, here.line + 2 + i);
    }
}

TEST(RealStore, SixByteForm) {
    struct Case {
        Ext value;
        Bytes6 bytes;
    };
    // 90 is 1.40625 * 2^6, so its first byte is six above that of 1: 0x87 against 0x81. The sign
    // is the top bit of the last byte, which turns 0x34 into 0xB4 for -90.
    const Case cases[] = {
        {0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {1, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {90, {0x87, 0x00, 0x00, 0x00, 0x00, 0x34}},
        {-90, {0x87, 0x00, 0x00, 0x00, 0x00, 0xB4}},
        {ExtOf(0.01L), {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}},
        {Pow2(-128), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {Pow2(127) - Pow2(87), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        const Real r = c.value;
        EXPECT_EQ(r.Bytes(), c.bytes) << c.value.ToDouble();
        // Compared with r.value(), not c.value, because 0.01 has already been rounded on its way
        // into r.
        EXPECT_EQ(Real::FromBytes(c.bytes).value(), r.value()) << c.value.ToDouble();
    }
}

TEST(RealStore, HundredthConstantIsTheNearestReal) {
    EXPECT_EQ(OneHundredth().Bytes(), kOneHundredthBytes);
    EXPECT_EQ(OneHundredth().value(), Real(ExtOf(0.01L)).value());
    // The nearest Real lies about 5.1e-15 above 0.01. The tolerance is far below that gap, so an
    // unrounded 0.01 would not pass.
    EXPECT_NEAR(OneHundredth().value().ToDouble(), 0.010000000000005116, 1e-18);
}

// The last kept bit of a Real near 1 is 2^-39; the first dropped one 2^-40.
TEST(RealStore, RoundsByTheFirstDroppedBitHalvesAwayFromZero) {
    struct Case {
        Ext in;
        Ext stored;
    };
    const Case cases[] = {
        {1 + Pow2(-40), 1 + Pow2(-39)},                  // exact half, even neighbour below: still up
        {1 + 3 * Pow2(-40), 1 + Pow2(-38)},              // exact half, odd neighbour below
        {1 + Pow2(-40) - Pow2(-63), 1},                  // just under half: cut off
        {1 + Pow2(-41) + Pow2(-62), 1},                  // first dropped bit 0, later ones set
        {2 - Pow2(-41), 2},                              // rounding up carries into the next binade
        {-(1 + Pow2(-40)), -(1 + Pow2(-39))},            // symmetric for negatives
        {-(1 + Pow2(-40) - Pow2(-63)), -1},
        {90, 90},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Real(c.in).value(), c.stored) << c.in.ToDouble();
    }
}

TEST(RealStore, UnderflowBecomesZeroAndOverflowIsError205) {
    EXPECT_EQ(Real(Pow2(-128)).value(), Pow2(-128));
    EXPECT_EQ(Real(Pow2(-129)).value(), 0);
    EXPECT_EQ(Real(-Pow2(-140)).value(), 0);
    EXPECT_EQ(Real(Pow2(-128) - Pow2(-170)).value(), Pow2(-128));  // rounds up to the smallest Real

    // The largest Real is 2^127 - 2^87. 2^127 - 2^86 lies halfway between it and 2^127, so it
    // rounds up and overflows, while 2^127 - 2^88 fits exactly.
    EXPECT_EQ(ErrorOf([] { Real r = Pow2(127); (void)r; }), kErrorFloatOverflow);
    EXPECT_EQ(ErrorOf([] { Real r = -Pow2(200); (void)r; }), kErrorFloatOverflow);
    EXPECT_EQ(ErrorOf([] { Real r = Pow2(127) - Pow2(86); (void)r; }), kErrorFloatOverflow);  // rounds up out of range
    EXPECT_EQ(ErrorOf([] { Real r = Pow2(127) - Pow2(88); (void)r; }), 0);
}

TEST(RoundToInt16, HalvesGoToTheEvenNeighbourAndTheRangeIsChecked) {
    struct Case {
        Ext in;
        int16 out;
    };
    const Case cases[] = {
        {ExtOf(0.5L), 0},   {ExtOf(1.5L), 2},    {ExtOf(2.5L), 2},        {ExtOf(-2.5L), -2},        {ExtOf(-0.5L), 0},
        {ExtOf(0.49L), 0},  {ExtOf(-1.51L), -2}, {ExtOf(32767.4L), 32767}, {ExtOf(-32768.5L), -32768}, {-32768, -32768},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundToInt16(c.in), c.out) << c.in.ToDouble();

    // The range applies to the rounded result: 32767.5 goes to the even 32768 and fails, while
    // -32768.5 above goes to -32768 and passes.
    for (const Ext bad : {ExtOf(32767.5L), Ext(32768), ExtOf(-32768.51L), Ext(-40000), kExtIndefinite}) {
        EXPECT_EQ(ErrorOf([bad] { RoundToInt16(bad); }), kErrorRangeCheck) << bad.ToDouble();
    }
}

}  // namespace
}  // namespace numbers
