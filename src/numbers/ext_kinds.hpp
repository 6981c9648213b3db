// The kinds of extended values and their taking apart, shared by the special
// values (ext.cpp) and the functions (ext_functions.cpp). Inner code of
// numbers, not its interface.
#pragma once

#include <bit>
#include <cstdint>

#include "numbers/ext.hpp"

namespace numbers::ext_detail {

inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

enum class Kind { zero, finite, infinite, nan, invalid };

// The encodings without a value (unnormals, pseudo-infinities and pseudo-NaNs)
// are invalid operands, as on the x87.
inline Kind KindOf(Ext x) {
    const int biased = x.BiasedExponent();
    const std::uint64_t s = x.Significand();
    if (biased == Ext::kExponentMask) {
        if ((s & Ext::kIntegerBit) == 0) return Kind::invalid;
        return s == Ext::kIntegerBit ? Kind::infinite : Kind::nan;
    }
    if (biased == 0) return s == 0 ? Kind::zero : Kind::finite;  // a denormal
    return (s & Ext::kIntegerBit) != 0 ? Kind::finite : Kind::invalid;
}

inline Parts Split(Ext x) {
    const int biased = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();  // denormals share the smallest exponent
    const int shift = std::countl_zero(x.Significand());
    return {x.SignBit(), biased - Ext::kBias - 63 - shift, x.Significand() << shift};
}

inline Ext Quiet(Ext nan) { return Ext::FromBits(nan.Significand() | kQuietBit, nan.SignAndExponent()); }

}  // namespace numbers::ext_detail
