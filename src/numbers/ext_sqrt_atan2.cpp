// The square root, the two-argument arctangent and the rounding to a 64-bit
// integer of the extended type, in integer code like the rest of it.
#include <cstdint>
#include <limits>

#include "numbers/ext.hpp"
#include "numbers/ext_kinds.hpp"

namespace numbers {

namespace {

using ext_detail::Kind;
using ext_detail::KindOf;
using ext_detail::Quiet;
using ext_detail::u128;

constexpr std::int64_t kIntegerIndefinite = std::numeric_limits<std::int64_t>::min();

// pi and pi/2 rounded to nearest at 64 bits (both round up).
constexpr Ext kPiExt = Ext::Scaled(0xC90FDAA22168C235ULL, -62);
constexpr Ext kHalfPiExt = Ext::Scaled(0xC90FDAA22168C235ULL, -63);
constexpr Ext kQuarterPiExt = Ext::Scaled(0xC90FDAA22168C235ULL, -64);
// 3 pi / 4 rounded to nearest: 0x96CBE3F9990E91A7 93..., up.
constexpr Ext kThreeQuarterPiExt = Ext::Scaled(0x96CBE3F9990E91A8ULL, -62);

// floor(sqrt(n)) and n - floor(sqrt(n))^2, digit by digit.
void IntegerSquareRoot(u128 n, u128& root, u128& remainder) {
    u128 bit = u128{1} << 126;
    while (bit > n) bit >>= 2;
    root = 0;
    while (bit != 0) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    remainder = n;
}

}  // namespace

Ext sqrt(Ext x) {
    switch (KindOf(x)) {
        case Kind::nan: return Quiet(x);
        case Kind::invalid: return kExtIndefinite;
        case Kind::zero: return x;  // +0 or -0
        case Kind::infinite: return x.SignBit() ? kExtIndefinite : x;
        case Kind::finite: break;
    }
    if (x.SignBit()) return kExtIndefinite;

    // x = s * 2^e with the top bit of s set (denormals normalised).
    const ext_detail::Parts p = ext_detail::Split(x);
    const std::uint64_t s = p.significand;
    const int e = p.exponent;

    // n = s * 2^k with e - k even, so that sqrt(x) = sqrt(n) * 2^((e - k) / 2);
    // n lies in [2^126, 2^128) and its root has exactly 64 bits.
    const int k = ((e - 63) & 1) == 0 ? 63 : 64;
    u128 root = 0, remainder = 0;
    IntegerSquareRoot(u128(s) << k, root, remainder);

    // Two more bits for the rounding: sqrt(n) lies above root + 1/2 exactly
    // when n > root^2 + root; it is never equal to it.
    const unsigned tail = remainder > root ? 3 : (remainder != 0 ? 1 : 0);
    return ext_detail::Round(false, (e - k) / 2 - 2, (root << 2) | tail, false);
}

Ext atan2(Ext y, Ext x) {
    if (KindOf(y) == Kind::nan) return Quiet(y);
    if (KindOf(x) == Kind::nan) return Quiet(x);
    if (KindOf(y) == Kind::invalid || KindOf(x) == Kind::invalid) return kExtIndefinite;
    const bool below = y.SignBit();
    const auto signed_ = [below](Ext magnitude) { return below ? -magnitude : magnitude; };

    if (y.IsInfinite()) {
        if (x.IsInfinite()) return signed_(x.SignBit() ? kThreeQuarterPiExt : kQuarterPiExt);
        return signed_(kHalfPiExt);
    }
    if (y.IsZero() || x.IsInfinite()) {
        // On the x axis, or drawn to it by an infinite x: +0 or -0 to the right, pi to the left.
        return signed_(x.SignBit() ? kPiExt : Ext{});
    }
    if (x.IsZero()) return signed_(kHalfPiExt);

    const Ext a = atan(y / x);
    if (!x.SignBit()) return a;
    return below ? a - kPiExt : a + kPiExt;
}

std::int64_t RoundToInt64(Ext x) {
    const Kind kind = KindOf(x);
    if (kind == Kind::zero) return 0;
    if (kind != Kind::finite) return kIntegerIndefinite;
    const std::uint64_t s = x.Significand();
    const int power = (x.BiasedExponent() == 0 ? 1 : x.BiasedExponent()) - Ext::kBias;  // of the top bit
    if (power >= 64) return kIntegerIndefinite;

    // x = s * 2^(power - 63): the whole part and the fraction, then to nearest, ties to even.
    const int fractionBits = 63 - power;
    std::uint64_t magnitude = 0;
    if (fractionBits <= 0) {
        magnitude = s;  // power 63: an integer of 64 bits
    } else if (fractionBits <= 64) {
        const u128 m = s;
        const auto whole = static_cast<std::uint64_t>(m >> fractionBits);
        const u128 fraction = m & ((u128{1} << fractionBits) - 1);
        const u128 half = u128{1} << (fractionBits - 1);
        magnitude = whole + ((fraction > half || (fraction == half && (whole & 1) != 0)) ? 1 : 0);
    }  // else below 1/2: 0

    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
    if (x.SignBit()) {
        if (magnitude > kLimit) return kIntegerIndefinite;
        return magnitude == kLimit ? kIntegerIndefinite : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude >= kLimit) return kIntegerIndefinite;
    return static_cast<std::int64_t>(magnitude);
}

}  // namespace numbers
