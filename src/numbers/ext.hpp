// Ext, the extended number type the fault model evaluates in.
//
// Its values are exactly those of the 80-bit extended format: a sign, 15
// exponent bits biased by 16383 and a 64-bit significand whose top bit is the
// explicit integer bit. +, -, * and / round the exact result to nearest, ties
// to even, at the full 64-bit precision, with gradual underflow into the
// denormals and overflow to infinity; an invalid operation (0/0, inf - inf,
// 0 * inf) gives the format's default NaN, the "indefinite" (sign set,
// significand C000000000000000). The arithmetic is integer code, so it is the
// same on every machine, whatever its own floating point.
//
// sin, cos and atan evaluate with more than 120 bits and round once, so their
// results are correctly rounded except where the exact value lies within
// about 2^-118 (relative) of a rounding boundary. sin and cos take |x| < 2^63;
// beyond that, and for infinities, they give the indefinite.
//
// The functions are found by argument-dependent lookup: atan(u / v) with Ext
// or Real operands calls numbers::atan.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

namespace numbers {

namespace ext_detail {
__extension__ typedef unsigned __int128 u128;
}  // namespace ext_detail

class Ext {
public:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kExponentMask = 0x7FFF;
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

    constexpr Ext() = default;  // +0

    // Integers convert exactly (every 64-bit integer has a 64-bit significand).
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    constexpr Ext(T value) {
        const bool negative = value < 0;
        const auto magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        if (magnitude == 0) return;
        const int shift = std::countl_zero(magnitude);
        significand_ = magnitude << shift;
        signExponent_ = static_cast<std::uint16_t>((negative ? kSignBit : 0) | (kBias + 63 - shift));
    }

    // Single-precision constants convert exactly.
    explicit constexpr Ext(float value);
    Ext(double) = delete;  // a double (or wider) constant brings its own rounding: say which value is meant

    // significand * 2^power, rounded to the format: exact wherever it is representable.
    static constexpr Ext Scaled(std::uint64_t significand, int power);

    // The value with the given encoding: significand, then sign and biased exponent.
    static constexpr Ext FromBits(std::uint64_t significand, std::uint16_t signAndExponent) {
        Ext e;
        e.significand_ = significand;
        e.signExponent_ = signAndExponent;
        return e;
    }
    constexpr std::uint64_t Significand() const { return significand_; }
    constexpr std::uint16_t SignAndExponent() const { return signExponent_; }
    constexpr int BiasedExponent() const { return signExponent_ & kExponentMask; }
    constexpr bool SignBit() const { return (signExponent_ & kSignBit) != 0; }
    constexpr bool IsNaN() const { return BiasedExponent() == kExponentMask && significand_ != kIntegerBit; }
    constexpr bool IsInfinite() const { return BiasedExponent() == kExponentMask && significand_ == kIntegerBit; }
    constexpr bool IsZero() const { return significand_ == 0 && BiasedExponent() == 0; }

    // The nearest double (ties to even); exact for every Real.
    double ToDouble() const;

    constexpr Ext operator-() const { return FromBits(significand_, static_cast<std::uint16_t>(signExponent_ ^ kSignBit)); }

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

// The format's special values.
inline constexpr Ext kExtIndefinite = Ext::FromBits(0xC000000000000000ULL, 0xFFFF);
inline constexpr Ext kExtInfinity = Ext::FromBits(Ext::kIntegerBit, Ext::kExponentMask);

namespace ext_detail {

// value = (m + d) * 2^exponent with 0 <= d < 1, d > 0 exactly when sticky is
// set, rounded to the format: to nearest, ties to even, denormal below the
// normal range, infinite beyond it. m is not 0; with sticky set, m >= 2^65,
// so that at least two bits of m lie below the kept significand.
constexpr Ext Round(bool negative, int exponent, u128 m, bool sticky) {
    constexpr int kMinExponent = 1 - Ext::kBias;  // of the smallest normal: 2^-16382
    const std::uint16_t sign = negative ? Ext::kSignBit : 0;

    // The common case first: m has 127 or 128 bits (products and sums of
    // normal values) and the result is normal.
    const auto high = static_cast<std::uint64_t>(m >> 64);
    const auto low = static_cast<std::uint64_t>(m);
    if ((high >> 62) != 0 && exponent + 127 > kMinExponent) {
        const bool wide = (high >> 63) != 0;
        std::uint64_t significand = wide ? high : (high << 1) | (low >> 63);
        const bool roundBit = ((wide ? low >> 63 : low >> 62) & 1) != 0;
        const bool rest = sticky || (wide ? low << 1 : low << 2) != 0;
        int biased = exponent + (wide ? 127 : 126) + Ext::kBias;
        if (roundBit && (rest || (significand & 1) != 0) && ++significand == 0) {
            significand = Ext::kIntegerBit;
            ++biased;
        }
        if (biased >= Ext::kExponentMask) return Ext::FromBits(Ext::kIntegerBit, static_cast<std::uint16_t>(sign | Ext::kExponentMask));
        return Ext::FromBits(significand, static_cast<std::uint16_t>(sign | biased));
    }

    const int top = 127 - (m >> 64 != 0 ? std::countl_zero(static_cast<std::uint64_t>(m >> 64))
                                       : 64 + std::countl_zero(static_cast<std::uint64_t>(m)));
    int lowest = top - 63;  // bit of m that becomes the significand's last bit
    if (exponent + top < kMinExponent) lowest += kMinExponent - (exponent + top);

    u128 kept = 0;
    bool roundBit = false;
    bool rest = sticky;
    if (lowest <= 0) {
        kept = m << -lowest;
    } else if (lowest < 128) {
        kept = m >> lowest;
        roundBit = ((m >> (lowest - 1)) & 1) != 0;
        rest = rest || (m & ((u128{1} << (lowest - 1)) - 1)) != 0;
    } else {
        roundBit = lowest == 128 && (m >> 127) != 0;
        rest = rest || (lowest == 128 ? (m & ((u128{1} << 127) - 1)) : m) != 0;
    }
    if (roundBit && (rest || (kept & 1) != 0)) ++kept;
    if (kept >> 64 != 0) {  // rounded up to the next power of two
        kept >>= 1;
        ++lowest;
    }
    const auto significand = static_cast<std::uint64_t>(kept);
    if (significand == 0) return Ext::FromBits(0, sign);
    const int biased = (significand & Ext::kIntegerBit) != 0 ? exponent + lowest + 63 + Ext::kBias : 0;
    if (biased >= Ext::kExponentMask) return Ext::FromBits(Ext::kIntegerBit, static_cast<std::uint16_t>(sign | Ext::kExponentMask));
    return Ext::FromBits(significand, static_cast<std::uint16_t>(sign | biased));
}

}  // namespace ext_detail

constexpr Ext Ext::Scaled(std::uint64_t significand, int power) {
    if (significand == 0) return Ext{};
    return ext_detail::Round(false, power, significand, false);
}

constexpr Ext::Ext(float value) {
    if (value != value) {
        *this = kExtIndefinite;
        return;
    }
    const bool negative = __builtin_copysignf(1.0f, value) < 0;
    double magnitude = negative ? -static_cast<double>(value) : static_cast<double>(value);
    if (magnitude > 3.5e38) {
        *this = kExtInfinity;
    } else if (magnitude != 0) {
        // Scale into [1, 2) by powers of two (exact in double), then read off the 24 bits.
        int power = 0;
        while (magnitude >= 2) magnitude /= 2, ++power;
        while (magnitude < 1) magnitude *= 2, --power;
        *this = Scaled(static_cast<std::uint64_t>(magnitude * 9223372036854775808.0), power - 63);
    }
    if (negative) signExponent_ = static_cast<std::uint16_t>(signExponent_ | kSignBit);
}

namespace ext_detail {

// A finite non-zero value as significand * 2^exponent, the significand's top bit set.
struct Parts {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

// Both operands normal: the common case, whose parts are read off directly.
constexpr bool BothNormal(Ext a, Ext b) {
    return static_cast<unsigned>(a.BiasedExponent() - 1) < Ext::kExponentMask - 1 &&
           static_cast<unsigned>(b.BiasedExponent() - 1) < Ext::kExponentMask - 1 &&
           (a.Significand() & b.Significand() & Ext::kIntegerBit) != 0;
}
constexpr Parts PartsOfNormal(Ext x) { return {x.SignBit(), x.BiasedExponent() - Ext::kBias - 63, x.Significand()}; }

constexpr Ext Sum(Parts x, Parts y) {
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
        const Parts t = x;
        x = y;
        y = t;
    }
    // Both significands 63 places up: the smaller one keeps all its bits for
    // an alignment of up to 63 places; beyond, it is far below the kept bits
    // and only its being there (sticky) counts.
    const u128 larger = u128(x.significand) << 63;
    u128 smaller = u128(y.significand) << 63;
    const int shift = x.exponent - y.exponent;
    bool sticky = false;
    if (shift >= 127) {
        smaller = 0;
        sticky = true;
    } else if (shift > 0) {
        sticky = (smaller & ((u128{1} << shift) - 1)) != 0;
        smaller >>= shift;
    }
    if (x.negative == y.negative) return Round(x.negative, x.exponent - 63, larger + smaller, sticky);
    // With sticky set the exact difference lies strictly between the two integers below.
    const u128 difference = larger - smaller - (sticky ? 1 : 0);
    if (difference == 0) return Ext{};  // exact cancellation gives +0
    return Round(x.negative, x.exponent - 63, difference, sticky);
}

constexpr Ext Product(Parts x, Parts y) {
    return Round(x.negative != y.negative, x.exponent + y.exponent, u128(x.significand) * y.significand, false);
}

constexpr Ext Quotient(Parts x, Parts y) {
    // 64 quotient bits beyond the dividend's and two more, the remainder as sticky.
    const u128 dividend = u128(x.significand) << 64;
    u128 quotient = dividend / y.significand;
    u128 remainder = dividend % y.significand;
    for (int bit = 0; bit < 2; ++bit) {
        remainder <<= 1;
        quotient <<= 1;
        if (remainder >= y.significand) {
            remainder -= y.significand;
            quotient |= 1;
        }
    }
    return Round(x.negative != y.negative, x.exponent - y.exponent - 66, quotient, remainder != 0);
}

// The other cases: a zero, a denormal, an infinity or a NaN among the operands.
Ext SumOfAny(Ext a, Ext b);
Ext DifferenceOfAny(Ext a, Ext b);
Ext ProductOfAny(Ext a, Ext b);
Ext QuotientOfAny(Ext a, Ext b);
bool EqualOfAny(Ext a, Ext b);
bool LessOfAny(Ext a, Ext b);

}  // namespace ext_detail

inline Ext operator+(Ext a, Ext b) {
    using namespace ext_detail;
    return BothNormal(a, b) ? Sum(PartsOfNormal(a), PartsOfNormal(b)) : SumOfAny(a, b);
}
inline Ext operator-(Ext a, Ext b) {
    using namespace ext_detail;
    return BothNormal(a, b) ? Sum(PartsOfNormal(a), PartsOfNormal(-b)) : DifferenceOfAny(a, b);
}
inline Ext operator*(Ext a, Ext b) {
    using namespace ext_detail;
    return BothNormal(a, b) ? Product(PartsOfNormal(a), PartsOfNormal(b)) : ProductOfAny(a, b);
}
inline Ext operator/(Ext a, Ext b) {
    using namespace ext_detail;
    return BothNormal(a, b) ? Quotient(PartsOfNormal(a), PartsOfNormal(b)) : QuotientOfAny(a, b);
}
inline Ext& operator+=(Ext& a, Ext b) { return a = a + b; }
inline Ext& operator-=(Ext& a, Ext b) { return a = a - b; }
inline Ext& operator*=(Ext& a, Ext b) { return a = a * b; }
inline Ext& operator/=(Ext& a, Ext b) { return a = a / b; }

// Ordered comparisons are false when either side is a NaN; +0 equals -0.
// Two normal values compare by sign, exponent and significand.
inline bool operator==(Ext a, Ext b) {
    if (!ext_detail::BothNormal(a, b)) return ext_detail::EqualOfAny(a, b);
    return a.Significand() == b.Significand() && a.SignAndExponent() == b.SignAndExponent();
}
inline bool operator<(Ext a, Ext b) {
    if (!ext_detail::BothNormal(a, b)) return ext_detail::LessOfAny(a, b);
    if (a.SignBit() != b.SignBit()) return a.SignBit();
    const bool below = a.BiasedExponent() != b.BiasedExponent() ? a.BiasedExponent() < b.BiasedExponent()
                                                                 : a.Significand() < b.Significand();
    const bool same = a.BiasedExponent() == b.BiasedExponent() && a.Significand() == b.Significand();
    return !same && (below != a.SignBit());
}
inline bool operator>(Ext a, Ext b) { return b < a; }
inline bool operator<=(Ext a, Ext b) { return a < b || a == b; }
inline bool operator>=(Ext a, Ext b) { return b < a || a == b; }

// The same sign and the same encoding: the tests' notion of the same value.
constexpr bool SameBits(Ext a, Ext b) {
    return a.Significand() == b.Significand() && a.SignAndExponent() == b.SignAndExponent();
}

constexpr Ext fabs(Ext x) { return Ext::FromBits(x.Significand(), static_cast<std::uint16_t>(x.SignAndExponent() & Ext::kExponentMask)); }
Ext sin(Ext x);
Ext cos(Ext x);
Ext atan(Ext x);

// The square root, correctly rounded (a square root never lies halfway
// between two neighbours). sqrt(-0) is -0; a negative value, -infinity
// included, gives the indefinite.
Ext sqrt(Ext x);

// The angle of the point (x, y) from the positive x axis, -pi..pi, as the
// arctangent of y / x, turned by pi for negative x; zeros and infinities give
// the usual quadrant values (atan2(+0, -0) = pi, atan2(-inf, +inf) = -pi/4).
// Within about two units of the last place.
Ext atan2(Ext y, Ext x);

// x rounded to the nearest integer, halves to the even one. A NaN, or a value
// that rounds outside the 64-bit range, gives the integer indefinite
// (the smallest 64-bit integer), as the x87's integer store does.
std::int64_t RoundToInt64(Ext x);

}  // namespace numbers
