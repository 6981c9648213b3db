// Test-side bridges between the program's extended type and the compiler's
// long double, which is the same format on x86 and the reference there.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ios>
#include <ostream>

#include "numbers/ext.hpp"

namespace testing_support {

// Whether long double is the x87 extended format, bit for bit.
inline constexpr bool kLongDoubleIsExtended = LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384;

// The Ext nearest a long double: exact where long double is the extended
// format, rounded to 64 bits (ties to even) where it is wider.
inline numbers::Ext ExtOf(long double v) {
    if (kLongDoubleIsExtended) {
        std::uint64_t significand = 0;
        std::uint16_t signAndExponent = 0;
        std::memcpy(&significand, &v, sizeof significand);
        std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&v) + 8, sizeof signAndExponent);
        return numbers::Ext::FromBits(significand, signAndExponent);
    }
    if (std::isnan(v)) return numbers::kExtIndefinite;
    const bool negative = std::signbit(v);
    if (std::isinf(v)) return negative ? -numbers::kExtInfinity : numbers::kExtInfinity;
    if (v == 0) return negative ? -numbers::Ext{} : numbers::Ext{};
    int exponent = 0;
    const long double scaled = std::ldexp(std::frexp(std::fabs(v), &exponent), 64);  // in [2^63, 2^64)
    const long double whole = std::floor(scaled);
    const long double rest = scaled - whole;
    auto significand = static_cast<std::uint64_t>(whole);
    if (rest > 0.5L || (rest == 0.5L && (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    const numbers::Ext magnitude = numbers::Ext::Scaled(significand, exponent - 64);
    return negative ? -magnitude : magnitude;
}

// The long double of an Ext: the same encoding where long double is the
// extended format, else the same value (every Ext value is a binary128 value).
inline long double LongDoubleOf(numbers::Ext e) {
    if (kLongDoubleIsExtended) {
        long double v = 0;
        const std::uint64_t significand = e.Significand();
        const std::uint16_t signAndExponent = e.SignAndExponent();
        std::memcpy(&v, &significand, sizeof significand);
        std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &signAndExponent, sizeof signAndExponent);
        return v;
    }
    if (e.IsNaN()) return NAN;
    const int biased = e.BiasedExponent() == 0 ? 1 : e.BiasedExponent();
    const long double magnitude =
        e.IsInfinite() ? HUGE_VALL : std::ldexp(static_cast<long double>(e.Significand()), biased - numbers::Ext::kBias - 63);
    return e.SignBit() ? -magnitude : magnitude;
}

}  // namespace testing_support

namespace numbers {

// How GoogleTest shows an Ext: its encoding and, roughly, its value.
inline void PrintTo(const Ext& e, std::ostream* out) {
    const auto flags = out->flags();
    *out << std::hex << "{significand 0x" << e.Significand() << ", sign and exponent 0x" << e.SignAndExponent() << "}";
    out->flags(flags);
    *out << " (" << e.ToDouble() << ")";
}

}  // namespace numbers
