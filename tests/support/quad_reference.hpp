// Quadruple precision (113 bits, GCC's __float128 on x86) as the reference
// for the correct rounding of the number type's functions.
#pragma once

#include <quadmath.h>

#include "ext_support.hpp"

namespace testing_support {

using Quad = __float128;

// The exact quad of an Ext (every Ext value is one).
inline Quad QuadOf(numbers::Ext e) {
    const int biased = e.BiasedExponent() == 0 ? 1 : e.BiasedExponent();
    const Quad magnitude = ldexpq(static_cast<Quad>(e.Significand()), biased - numbers::Ext::kBias - 63);
    return e.SignBit() ? -magnitude : magnitude;
}

// The Ext nearest to the exact value that q approximates, when q (a quad
// function's result, good to about 2^-112) decides it beyond doubt: NaN where
// q lies within 2^-100 of a midpoint between two Ext values. The conversion
// to the x87 format rounds correctly.
inline numbers::Ext NearestExt(Quad q) {
    const Quad slack = ldexpq(fabsq(q), -100);
    const numbers::Ext below = ExtOf(static_cast<long double>(q - slack));
    const numbers::Ext above = ExtOf(static_cast<long double>(q + slack));
    return SameBits(below, above) ? below : numbers::kExtIndefinite;
}

}  // namespace testing_support
