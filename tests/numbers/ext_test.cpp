// The extended type: exact cases that hold on every machine, and, where long
// double is the x87 extended format, the four operations bit for bit against
// it on random and hard operands.
#include "numbers/ext.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "ext_support.hpp"
#if defined(FAULTBLOCK_HAVE_QUADMATH)
#include "quad_reference.hpp"
#endif

namespace numbers {
namespace {

using testing_support::ExtOf;
using testing_support::kLongDoubleIsExtended;
using testing_support::LongDoubleOf;

constexpr std::uint64_t kTop = Ext::kIntegerBit;

Ext Bits(std::uint64_t significand, std::uint16_t signAndExponent) { return Ext::FromBits(significand, signAndExponent); }
Ext Pow2(int e) { return Ext::Scaled(1, e); }
constexpr Ext kMaxFinite = Ext::FromBits(~std::uint64_t{0}, 0x7FFE);
constexpr Ext kMinNormal = Ext::FromBits(Ext::kIntegerBit, 0x0001);
constexpr Ext kMinDenormal = Ext::FromBits(1, 0x0000);

TEST(Ext, ConstantsConvertExactly) {
    struct Case {
        Ext value;
        Ext bits;
    };
    const Case cases[] = {
        {Ext(0), Bits(0, 0)},
        {Ext(1), Bits(kTop, 0x3FFF)},
        {Ext(-90), Bits(0xB400000000000000, 0xC005)},
        {Ext(std::numeric_limits<std::int64_t>::min()), Bits(kTop, 0xC03E)},
        {Ext(std::numeric_limits<std::uint64_t>::max()), Bits(~std::uint64_t{0}, 0x403E)},
        {Ext(180.0f), Bits(0xB400000000000000, 0x4006)},
        {Ext(2.5f), Bits(0xA000000000000000, 0x4000)},
        {Ext(-0.0f), Bits(0, 0x8000)},
        {Ext(0.1f), Bits(0xCCCCCD0000000000, 0x3FFB)},
        {Ext(std::numeric_limits<float>::denorm_min()), Bits(kTop, 0x3FFF - 149)},
        {Ext(std::numeric_limits<float>::infinity()), kExtInfinity},
        {Ext::Scaled(0xC90FDAA22168C235, -62), Bits(0xC90FDAA22168C235, 0x4000)},  // pi
        {Ext::Scaled(0xCCCCCCCCCCCCCCCD, -67), Bits(0xCCCCCCCCCCCCCCCD, 0x3FFB)},  // 0.1
        {Ext::Scaled(3, -16445), Bits(3, 0)},                                      // a denormal
    };
    for (const Case& c : cases) EXPECT_PRED2(SameBits, c.value, c.bits);
}

TEST(Ext, ToDoubleRoundsToNearestEven) {
    EXPECT_EQ(Ext::Scaled(0xCCCCCCCCCCCCCCCD, -67).ToDouble(), 0.1);
    EXPECT_EQ(Ext::Scaled(0xC90FDAA22168C235, -62).ToDouble(), 3.141592653589793);
    EXPECT_EQ(Ext::Scaled((std::uint64_t{1} << 53) + 1, 0).ToDouble(), 9007199254740992.0);  // tie, to even
    EXPECT_EQ(Ext::Scaled((std::uint64_t{1} << 53) + 3, 0).ToDouble(), 9007199254740996.0);  // tie, to even
    EXPECT_EQ(Pow2(-1075).ToDouble(), 0.0);                                                  // half the least: to 0
    EXPECT_EQ((Pow2(-1075) + Pow2(-1130)).ToDouble(), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(Pow2(1024).ToDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ((-Pow2(-2000)).ToDouble(), 0.0);
    EXPECT_TRUE(std::signbit((-Pow2(-2000)).ToDouble()));
    EXPECT_TRUE(std::isnan(kExtIndefinite.ToDouble()));
}

// Results worked out by hand: ties, carries, cancellation, both ends of the
// range, and the invalid operations.
TEST(Ext, HardCasesOfTheFourOperations) {
    const Ext one = 1;
    const Ext third = Bits(0xAAAAAAAAAAAAAAAB, 0x3FFD);
    struct Case {
        char op;
        Ext a, b, result;
    };
    const Case cases[] = {
        {'+', one, Pow2(-64), one},                                        // tie, even below
        {'+', one + Pow2(-63), Pow2(-64), one + Pow2(-62)},                // tie, odd below: up
        {'+', one, Pow2(-64) + Pow2(-127), one + Pow2(-63)},               // just above the tie
        {'-', one, Pow2(-65), one},                                        // tie across the binade: to 1
        {'-', one, Pow2(-65) + Pow2(-120), Bits(~std::uint64_t{0}, 0x3FFE)},
        {'-', one, Pow2(-200), one},                                       // far below: sticky only
        {'-', one + Pow2(-63), one, Pow2(-63)},                            // cancellation, exact
        {'-', third, third, Ext{}},                                        // exact zero is +0
        {'+', -third, third, Ext{}},
        {'+', -Ext{}, -Ext{}, -Ext{}},
        {'-', -Ext{}, Ext{}, -Ext{}},
        {'-', Ext{}, Ext{}, Ext{}},
        {'/', one, Ext(3), third},
        {'*', Ext(4294967297), Ext(4294967295), Ext(std::numeric_limits<std::uint64_t>::max())},
        {'*', Ext(4294967297), Ext(4294967297), Ext::Scaled((std::uint64_t{1} << 63) + (std::uint64_t{1} << 32), 1)},  // 2^64 + 2^33, tie to even
        {'+', kMaxFinite, Pow2(16319), kExtInfinity},                      // half an ulp above the largest: overflows
        {'+', kMaxFinite, Pow2(16318), kMaxFinite},
        {'*', -kMaxFinite, Ext(2), -kExtInfinity},
        {'/', kMinNormal, Ext(2), Bits(kTop >> 1, 0)},                     // into the denormals
        {'/', kMinDenormal, Ext(2), Ext{}},                                // tie: to even 0
        {'*', kMinDenormal, Ext(3) / Ext(2), Bits(2, 0)},                  // tie: to even 2
        {'*', -kMinDenormal, Ext(1) / Ext(4), -Ext{}},
        {'+', Bits(~std::uint64_t{0} >> 1, 0), kMinDenormal, kMinNormal},  // denormals add up to the smallest normal
        {'*', Pow2(-8000), Pow2(-8445), kMinDenormal},
        {'/', Ext(0), Ext(0), kExtIndefinite},
        {'-', kExtInfinity, kExtInfinity, kExtIndefinite},
        {'*', Ext{}, -kExtInfinity, kExtIndefinite},
        {'/', kExtInfinity, kExtInfinity, kExtIndefinite},
        {'/', one, -Ext{}, -kExtInfinity},
        {'/', one, kExtInfinity, Ext{}},
        {'+', Bits(0xC000000000000123, 0x7FFF), one, Bits(0xC000000000000123, 0x7FFF)},  // a NaN passes through
        {'*', Bits(0x8000000000000123, 0x7FFF), one, Bits(0xC000000000000123, 0x7FFF)},  // quieted
        {'-', Bits(0xC000000000000123, 0xFFFF), Bits(0xC000000000000124, 0x7FFF), Bits(0xC000000000000124, 0x7FFF)},
        {'/', Bits(0xC000000000000123, 0xFFFF), Bits(0xC000000000000123, 0x7FFF), Bits(0xC000000000000123, 0x7FFF)},
        {'+', Bits(0x8000000000000125, 0x7FFF), Bits(0xC000000000000123, 0xFFFF), Bits(0xC000000000000123, 0xFFFF)},
    };
    for (const Case& c : cases) {
        Ext r;
        switch (c.op) {
            case '+': r = c.a + c.b; break;
            case '-': r = c.a - c.b; break;
            case '*': r = c.a * c.b; break;
            default: r = c.a / c.b; break;
        }
        EXPECT_PRED2(SameBits, r, c.result) << c.a.ToDouble() << ' ' << c.op << ' ' << c.b.ToDouble();
    }
}

TEST(Ext, ComparisonsFollowTheValueOrder) {
    const std::vector<Ext> ascending = {-kExtInfinity, -kMaxFinite, Ext(-2), Ext(-1) - Pow2(-63), Ext(-1), -kMinNormal,
                                        -kMinDenormal, Ext{},      Pow2(-16445) * Ext(2), kMinNormal, Ext(1),
                                        Ext(1) + Pow2(-63), kMaxFinite, kExtInfinity};
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            const Ext a = ascending[i];
            const Ext b = ascending[j];
            EXPECT_EQ(a < b, i < j) << i << ' ' << j;
            EXPECT_EQ(a == b, i == j) << i << ' ' << j;
            EXPECT_EQ(a >= b, i >= j) << i << ' ' << j;
        }
        EXPECT_FALSE(ascending[i] < kExtIndefinite || kExtIndefinite < ascending[i] || ascending[i] == kExtIndefinite);
    }
    EXPECT_TRUE(-Ext{} == Ext{});
    EXPECT_FALSE(-Ext{} < Ext{});
    EXPECT_TRUE(kExtIndefinite != kExtIndefinite);
    EXPECT_PRED2(SameBits, fabs(Ext(-3)), Ext(3));
    EXPECT_PRED2(SameBits, -Ext{}, Bits(0, 0x8000));
}

// Values whose digits were worked out to 150 decimal places: sin pi and
// cos pi/2, where the reduction cancels all but the last bits of the
// argument, and the arctangent's ends.
TEST(Ext, FunctionsAtKnownPoints) {
    const Ext pi = Ext::Scaled(0xC90FDAA22168C235, -62);
    const Ext halfPi = Ext::Scaled(0xC90FDAA22168C235, -63);
    EXPECT_PRED2(SameBits, sin(pi), Bits(0xECE675D1FC8F8CBB, 0xBFBE));
    EXPECT_PRED2(SameBits, cos(halfPi), Bits(0xECE675D1FC8F8CBB, 0xBFBD));
    EXPECT_PRED2(SameBits, sin(-pi), Bits(0xECE675D1FC8F8CBB, 0x3FBE));
    EXPECT_PRED2(SameBits, cos(Ext{}), Ext(1));
    EXPECT_PRED2(SameBits, sin(-Ext{}), -Ext{});
    EXPECT_PRED2(SameBits, sin(Pow2(-40)), Pow2(-40));
    EXPECT_PRED2(SameBits, sin(kMinDenormal), kMinDenormal);
    EXPECT_PRED2(SameBits, cos(Pow2(-40)), Ext(1));
    EXPECT_PRED2(SameBits, atan(Ext(1)), Ext::Scaled(0xC90FDAA22168C235, -64));
    EXPECT_PRED2(SameBits, atan(-kExtInfinity), -halfPi);
    EXPECT_PRED2(SameBits, atan(kMaxFinite), halfPi);
    EXPECT_PRED2(SameBits, atan(Pow2(-40)), Pow2(-40));
    EXPECT_PRED2(SameBits, atan(-kMinDenormal), -kMinDenormal);
    EXPECT_PRED2(SameBits, atan(Pow2(16000)), halfPi);
    EXPECT_PRED2(SameBits, atan(-Ext{}), -Ext{});
    EXPECT_PRED2(SameBits, sin(kExtInfinity), kExtIndefinite);
    EXPECT_PRED2(SameBits, cos(Pow2(63)), kExtIndefinite);  // beyond the reduction's range
    EXPECT_TRUE(sin(Pow2(62)) < Ext(1));
}

// ---------------------------------------------------------------------------
// Against the x87 extended format.

class AgainstLongDouble : public ::testing::Test {
protected:
    void SetUp() override {
        if (!kLongDoubleIsExtended) GTEST_SKIP() << "long double is not the x87 extended format here";
    }
};

// Operands from every part of the format, and pairs built to be hard: near
// each other (cancellation), exponents apart by about the significand's
// width (alignment and sticky bits), products and quotients at the ends of the
// range, and significands whose low bits make exact ties.
class OperandSource {
public:
    Ext Any() {
        switch (Pick(16)) {
            case 0: return Special();
            case 1: return Sign(Bits((random_() >> 1) >> Pick(63), 0));  // a denormal
            case 2: return Sign(Bits(kTop | random_(), static_cast<std::uint16_t>(1 + Pick(0x7FFE))));
            case 3: return Sign(Bits(kTop | (random_() << Pick(64)), static_cast<std::uint16_t>(0x3FFF - 40 + Pick(80))));
            case 4: return Sign(Ext(static_cast<std::int64_t>(random_() >> Pick(64))));
            default: return Sign(Bits(kTop | random_(), static_cast<std::uint16_t>(0x3FFF - 200 + Pick(400))));
        }
    }
    // A partner for a: near it, or at a chosen distance of exponents.
    Ext PartnerOf(Ext a) {
        if (!(a.BiasedExponent() > 0 && a.BiasedExponent() < 0x7FFE)) return Any();
        const int exponent = a.BiasedExponent();
        switch (Pick(6)) {
            case 0: return Sign(Bits(kTop | (a.Significand() ^ (random_() >> Pick(64))), a.SignAndExponent()));  // near
            case 1: return Sign(Bits(kTop | (a.Significand() >> Pick(3)) | (random_() & 1), a.SignAndExponent()));
            case 2: return Sign(Bits(kTop | random_(), Clamp(exponent - 60 - Pick(10))));             // alignment
            case 3: return Sign(Bits(kTop | (random_() << Pick(64)), Clamp(exponent - 120 - Pick(16))));
            case 4: return Sign(Bits(kTop | random_(), Clamp(2 * 0x3FFF - exponent + Pick(5) - 2)));  // product at the ends
            default: return Sign(Bits(kTop | random_(), Clamp(exponent - 0x3FFF + Pick(5) - 2)));    // quotient at the ends
        }
    }

private:
    std::uint64_t Pick(std::uint64_t n) { return random_() % n; }
    Ext Sign(Ext e) { return Pick(2) == 0 ? e : -e; }
    // NaN payloads, often the same, so that the choice between two NaNs meets ties.
    std::uint64_t Payload() { return Pick(2) == 0 ? random_() >> 3 : Pick(3); }
    static std::uint16_t Clamp(int exponent) { return static_cast<std::uint16_t>(exponent < 1 ? 1 : exponent > 0x7FFE ? 0x7FFE : exponent); }
    Ext Special() {
        switch (Pick(5)) {
            case 0: return Ext{};
            case 1: return kExtInfinity;
            case 2: return Bits(0xC000000000000000 | Payload(), 0x7FFF);  // quiet NaN
            case 3: return Bits(0x8000000000000001 | Payload(), 0x7FFF);  // signalling NaN
            default: return Bits(~std::uint64_t{0}, 0x7FFE);
        }
    }
    std::mt19937_64 random_{20261222};
};

TEST_F(AgainstLongDouble, FourOperationsBitForBit) {
    OperandSource source;
    constexpr int kPairs = 1'000'000;
    int failures = 0;
    for (int i = 0; i < kPairs && failures < 20; ++i) {
        const Ext a = source.Any();
        const Ext b = i % 2 == 0 ? source.Any() : source.PartnerOf(a);
        const long double x = LongDoubleOf(a);
        const long double y = LongDoubleOf(b);
        const Ext results[] = {a + b, a - b, a * b, a / b};
        const long double expected[] = {x + y, x - y, x * y, x / y};
        for (int op = 0; op < 4; ++op) {
            if (!SameBits(results[op], ExtOf(expected[op]))) {
                ++failures;
                ADD_FAILURE() << "op " << "+-*/"[op] << "\n a " << ::testing::PrintToString(a) << "\n b "
                              << ::testing::PrintToString(b) << "\n got " << ::testing::PrintToString(results[op])
                              << "\n x87 " << ::testing::PrintToString(ExtOf(expected[op]));
            }
        }
        EXPECT_EQ(a < b, x < y);
        EXPECT_EQ(a == b, x == y);
    }
}

#if defined(FAULTBLOCK_HAVE_QUADMATH)

// sin, cos and atan correctly rounded on random arguments: sin and cos over
// the whole range they take (|x| < 2^63), atan over all magnitudes.
TEST_F(AgainstLongDouble, FunctionsAreCorrectlyRounded) {
    std::mt19937_64 random(7);
    auto argument = [&](int lowest, int highest) {
        const auto exponent = static_cast<std::uint16_t>(0x3FFF + lowest + static_cast<int>(random() % static_cast<unsigned>(highest - lowest + 1)));
        const Ext x = Bits(kTop | random(), exponent);
        return random() % 2 == 0 ? x : -x;
    };
    long undecided = 0;
    auto expect = [&](const char* name, Ext x, Ext mine, testing_support::Quad exact) {
        const Ext nearest = testing_support::NearestExt(exact);
        if (nearest.IsNaN()) {
            ++undecided;
            return;
        }
        EXPECT_PRED2(SameBits, mine, nearest) << name << ' ' << ::testing::PrintToString(x);
    };
    for (int i = 0; i < 100'000; ++i) {
        const Ext x = argument(-70, 62);
        expect("sin", x, sin(x), sinq(testing_support::QuadOf(x)));
        expect("cos", x, cos(x), cosq(testing_support::QuadOf(x)));
        const Ext t = argument(-80, 80);
        expect("atan", t, atan(t), atanq(testing_support::QuadOf(t)));
    }
    EXPECT_EQ(undecided, 0);
}

#endif

}  // namespace
}  // namespace numbers
