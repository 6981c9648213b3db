// The square root, atan2 and the rounding to a 64-bit integer: exact cases
// that hold on every machine, and the square root bit for bit against the
// x87's (correctly rounded) where long double is that format.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "ext_support.hpp"
#include "numbers/ext.hpp"
#if defined(FAULTBLOCK_HAVE_QUADMATH)
#include "quad_reference.hpp"
#endif

namespace numbers {
namespace {

using testing_support::ExtOf;
using testing_support::kLongDoubleIsExtended;
using testing_support::LongDoubleOf;

// The exponent word holds the sign in its top bit and the exponent, biased by 0x3FFF, below it. So
// 0x3FFF with only the integer bit set in the significand is 1.
Ext Bits(std::uint64_t significand, std::uint16_t signAndExponent) { return Ext::FromBits(significand, signAndExponent); }
Ext Pow2(int e) { return Ext::Scaled(1, e); }
constexpr Ext kMaxFinite = Ext::FromBits(~std::uint64_t{0}, 0x7FFE);
constexpr Ext kMinDenormal = Ext::FromBits(1, 0x0000);
// Bit 62 marks a NaN as quiet. The signalling NaN 0x8000000000000123 in the root's table becomes
// exactly this value once that bit is set, its payload 0x123 kept.
constexpr Ext kQuietNaN = Ext::FromBits(0xC000000000000123, 0x7FFF);
// Also the true value of -2^63, so a caller of RoundToInt64 cannot tell that argument from one out
// of range by the result.
constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();

TEST(ExtSqrt, KnownValuesAndSpecials) {
    struct Case {
        const char* what;
        Ext x, root;
    };
    // An odd power of two leaves a factor of root 2: 2^-16445 is 2 * 2^-16446, so its root has the
    // significand of root 2 and the exponent -8223. The 64-bit square is (2^32 - 1)^2, which fits
    // the significand exactly, so its root must come back without error.
    const Case cases[] = {
        {"4", Ext(4), Ext(2)},
        {"2, rounded down", Ext(2), Bits(0xB504F333F9DE6484, 0x3FFF)},
        {"3, rounded up", Ext(3), Bits(0xDDB3D742C265539E, 0x3FFF)},
        {"a square of 64 bits", Ext(4294967295) * Ext(4294967295), Ext(4294967295)},
        {"1/4", Ext(1) / Ext(4), Ext(1) / Ext(2)},
        {"the largest finite", kMaxFinite, Bits(~std::uint64_t{0}, 0x3FFF + 8191)},  // just below the midpoint under 2^8192
        {"an even power among the denormals", Pow2(-16444), Pow2(-8222)},
        {"the least denormal, 2^-16445", kMinDenormal, Bits(0xB504F333F9DE6484, 0x3FFF - 8223)},
        {"+0", Ext{}, Ext{}},
        {"-0", -Ext{}, -Ext{}},
        {"+infinity", kExtInfinity, kExtInfinity},
        {"-1", Ext(-1), kExtIndefinite},
        {"-infinity", -kExtInfinity, kExtIndefinite},
        {"the least negative denormal", -kMinDenormal, kExtIndefinite},
        {"a quiet NaN passes", kQuietNaN, kQuietNaN},
        {"a signalling NaN is quieted", Bits(0x8000000000000123, 0x7FFF), kQuietNaN},
        {"an unnormal", Bits(0x4000000000000000, 0x3FFF), kExtIndefinite},
    };
    // Compared by bits because == would accept +0 for -0 and reject a NaN even against itself.
    for (const Case& c : cases) EXPECT_PRED2(SameBits, sqrt(c.x), c.root) << c.what;
}

TEST(ExtSqrt, BitForBitWithTheX87) {
    if (!kLongDoubleIsExtended) GTEST_SKIP() << "long double is not the x87 extended format here";
    std::mt19937_64 random(20261225);
    for (int i = 0; i < 300'000; ++i) {
        // Every binade of the format, the denormals often, and significands
        // with long runs of zeros or ones, where the root's last bit is close.
        std::uint64_t significand = random();
        // The shape repeats every 4 rounds and the zero exponent every 7, so each shape also meets
        // the denormals: i = 21 gives a run of ones with exponent 0. Shift counts stay at 63 or
        // less, since shifting by 64 would be undefined.
        switch (i % 4) {
            case 0: significand = (Ext::kIntegerBit | significand) >> (random() % 64) << (random() % 64); break;
            case 1: significand = ~(significand >> (random() % 64)); break;
            default: break;
        }
        // The result runs from 0 to 0x7FFE, which leaves out infinities and NaNs, and the sign bit
        // stays clear, so no operand is negative.
        const auto exponent = static_cast<std::uint16_t>(i % 7 == 0 ? 0 : 1 + random() % 0x7FFE);
        // A nonzero exponent without the integer bit is an unnormal, which has the indefinite as
        // its root; a zero exponent takes the bit clear, as a true denormal has it.
        if (exponent != 0) significand |= Ext::kIntegerBit;
        if (exponent == 0) significand &= ~Ext::kIntegerBit;
        const Ext x = Bits(significand, exponent);
        const Ext expected = ExtOf(std::sqrt(LongDoubleOf(x)));
        ASSERT_PRED2(SameBits, sqrt(x), expected) << ::testing::PrintToString(x);
    }
}

TEST(ExtAtan2, QuadrantsAxesAndSpecials) {
    const Ext pi = Ext::Scaled(0xC90FDAA22168C235, -62);
    const Ext halfPi = Ext::Scaled(0xC90FDAA22168C235, -63);
    const Ext quarterPi = Ext::Scaled(0xC90FDAA22168C235, -64);
    // Needs its own significand, as three quarters of pi's ends in A7.C and rounds up to A8. The
    // other fractions only halve pi and so change just the exponent.
    const Ext threeQuarterPi = Ext::Scaled(0x96CBE3F9990E91A8, -62);
    struct Case {
        const char* what;
        Ext y, x, angle;
    };
    // Left of the vertical axis pi is added to atan(y/x) or subtracted from it, by the sign of y.
    // A zero counts by its sign too: x = -0 lies to the left, so +0, -0 gives pi while +0, +0
    // gives 0.
    const Case cases[] = {
        {"first quadrant is atan(y/x)", Ext(1), Ext(1), quarterPi},
        {"fourth quadrant", Ext(-3), Ext(7), atan(Ext(-3) / Ext(7))},
        {"second quadrant", Ext(1), Ext(-1), atan(Ext(-1)) + pi},
        {"third quadrant", Ext(-1), Ext(-1), atan(Ext(1)) - pi},
        {"up", Ext(5), Ext{}, halfPi},
        {"down", Ext(-5), -Ext{}, -halfPi},
        {"+0 to the right", Ext{}, Ext(2), Ext{}},
        {"-0 to the right", -Ext{}, Ext(2), -Ext{}},
        {"+0 to the left", Ext{}, Ext(-2), pi},
        {"-0 to the left", -Ext{}, Ext(-2), -pi},
        {"+0, +0", Ext{}, Ext{}, Ext{}},
        {"+0, -0", Ext{}, -Ext{}, pi},
        {"-0, -0", -Ext{}, -Ext{}, -pi},
        {"finite, +infinity", Ext(-9), kExtInfinity, -Ext{}},
        {"finite, -infinity", Ext(9), -kExtInfinity, pi},
        {"+infinity, finite", kExtInfinity, Ext(-9), halfPi},
        {"+infinity, +infinity", kExtInfinity, kExtInfinity, quarterPi},
        {"-infinity, -infinity", -kExtInfinity, -kExtInfinity, -threeQuarterPi},
        {"a quotient beyond the range", kMaxFinite, Pow2(-100), halfPi},
        {"a NaN passes", Ext(1), kQuietNaN, kQuietNaN},
    };
    for (const Case& c : cases) EXPECT_PRED2(SameBits, atan2(c.y, c.x), c.angle) << c.what;
}

#if defined(FAULTBLOCK_HAVE_QUADMATH)

// Within two units of the last place of the exact angle, over all four
// quadrants and quotients from far below to far above 1.
TEST(ExtAtan2, CloseToTheExactAngle) {
    std::mt19937_64 random(5);
    auto any = [&](int spread) {
        // With a spread of 70 this draws one of 141 exponents, from -70 to 70, so y / x reaches
        // from about 2^-141 to 2^141.
        const auto exponent = static_cast<std::uint16_t>(0x3FFF - spread + static_cast<int>(random() % (2 * spread + 1)));
        const Ext v = Bits(Ext::kIntegerBit | random(), exponent);
        return random() % 2 == 0 ? v : -v;
    };
    for (int i = 0; i < 100'000; ++i) {
        const Ext y = any(70);
        const Ext x = any(70);
        const auto exact = atan2q(testing_support::QuadOf(y), testing_support::QuadOf(x));
        const auto mine = testing_support::QuadOf(atan2(y, x));
        // One unit of a 64-bit significand at the size of the exact angle: for 1.57 the exponent
        // is 0 and the unit 2^-63. The angle is never 0 here, because y is not, so its exponent is
        // defined.
        const auto ulp = ldexpq(testing_support::Quad{1}, ilogbq(exact) - 63);
        ASSERT_LE(fabsq(mine - exact), 2 * ulp) << ::testing::PrintToString(y) << ' ' << ::testing::PrintToString(x);
    }
}

#endif

TEST(ExtRoundToInt64, HalvesToEvenAndTheIndefiniteBeyond) {
    struct Case {
        const char* what;
        Ext x;
        std::int64_t rounded;
    };
    // The sums with Pow2 are the nearest neighbours of the ties: values from 0.5 up are 2^-64
    // apart, those from 1 up 2^-63. 2^62 + 1/2 takes all 64 bits of the significand, so the half
    // is still there to be rounded.
    const Case cases[] = {
        {"0.5", Ext(1) / Ext(2), 0},
        {"1.5", Ext(3) / Ext(2), 2},
        {"2.5", Ext(5) / Ext(2), 2},
        {"-2.5", Ext(-5) / Ext(2), -2},
        {"-0.5", Ext(-1) / Ext(2), 0},
        {"just above 0.5", Ext(1) / Ext(2) + Pow2(-64), 1},
        {"just below 1.5", Ext(3) / Ext(2) - Pow2(-63), 1},
        {"2^62 + 1/2, even", Pow2(62) + Ext(1) / Ext(2), std::int64_t{1} << 62},
        {"2^63 - 1", Ext(std::numeric_limits<std::int64_t>::max()), std::numeric_limits<std::int64_t>::max()},
        {"the least denormal", kMinDenormal, 0},
        {"-0", -Ext{}, 0},
        {"2^63", Pow2(63), kIndefinite},
        {"-2^63", -Pow2(63), kIndefinite},
        {"-(2^63 - 1)", -Ext(std::numeric_limits<std::int64_t>::max()), -std::numeric_limits<std::int64_t>::max()},
        {"infinity", kExtInfinity, kIndefinite},
        {"a NaN", kQuietNaN, kIndefinite},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundToInt64(c.x), c.rounded) << c.what;
}

}  // namespace
}  // namespace numbers
