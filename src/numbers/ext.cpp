// The extended type's special values: the operations and comparisons where an
// operand is zero, infinite, a NaN or an invalid encoding, and the conversion
// to double. The functions (sin, cos, atan) are in ext_functions.cpp.
#include "numbers/ext.hpp"

#include <cmath>
#include <limits>

#include "numbers/ext_kinds.hpp"

namespace numbers {

namespace {

using ext_detail::Kind;
using ext_detail::KindOf;
using ext_detail::Parts;
using ext_detail::Quiet;
using ext_detail::Round;
using ext_detail::Split;
using ext_detail::u128;
using ext_detail::kQuietBit;

Ext Signed(Ext magnitude, bool negative) { return negative ? -magnitude : magnitude; }

// The NaN an operation with a NaN operand gives, chosen as the x87 chooses it:
// a quiet NaN before a signalling one, else the one with the larger
// significand, else the positive one.
Ext PropagateNaN(Ext a, Kind ka, Ext b, Kind kb) {
    if (ka == Kind::nan && kb == Kind::nan) {
        const bool aSignals = (a.Significand() & kQuietBit) == 0;
        const bool bSignals = (b.Significand() & kQuietBit) == 0;
        if (aSignals != bSignals) return Quiet(aSignals ? b : a);
        if (a.Significand() != b.Significand()) return Quiet(b.Significand() > a.Significand() ? b : a);
        return Quiet(a.SignBit() ? b : a);
    }
    return Quiet(ka == Kind::nan ? a : b);
}

// The magnitude's place in the order of the format: exponent, then significand.
u128 OrderKey(Ext x) {
    const int biased = x.BiasedExponent() == 0 && (x.Significand() & Ext::kIntegerBit) != 0 ? 1 : x.BiasedExponent();
    return (u128(static_cast<unsigned>(biased)) << 64) | x.Significand();
}

}  // namespace

// ---------------------------------------------------------------------------
// The four operations and the comparisons, where an operand is not normal

namespace ext_detail {

Ext SumOfAny(Ext a, Ext b) {
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::invalid || kb == Kind::invalid) return kExtIndefinite;
    if (ka == Kind::nan || kb == Kind::nan) return PropagateNaN(a, ka, b, kb);
    if (ka == Kind::infinite) return kb == Kind::infinite && a.SignBit() != b.SignBit() ? kExtIndefinite : a;
    if (kb == Kind::infinite) return b;
    if (ka == Kind::zero) return kb == Kind::zero ? Signed(Ext{}, a.SignBit() && b.SignBit()) : b;
    if (kb == Kind::zero) return a;
    return Sum(Split(a), Split(b));
}

Ext DifferenceOfAny(Ext a, Ext b) {
    // x87 subtraction is addition of the negated operand, NaNs included, except
    // that a NaN keeps its own sign.
    if (KindOf(b) == Kind::nan) {
        const Kind ka = KindOf(a);
        if (ka == Kind::invalid) return kExtIndefinite;
        return PropagateNaN(a, ka, b, Kind::nan);
    }
    return SumOfAny(a, -b);
}

Ext ProductOfAny(Ext a, Ext b) {
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::invalid || kb == Kind::invalid) return kExtIndefinite;
    if (ka == Kind::nan || kb == Kind::nan) return PropagateNaN(a, ka, b, kb);
    const bool negative = a.SignBit() != b.SignBit();
    if (ka == Kind::infinite || kb == Kind::infinite) {
        return ka == Kind::zero || kb == Kind::zero ? kExtIndefinite : Signed(kExtInfinity, negative);
    }
    if (ka == Kind::zero || kb == Kind::zero) return Signed(Ext{}, negative);
    return Product(Split(a), Split(b));
}

Ext QuotientOfAny(Ext a, Ext b) {
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::invalid || kb == Kind::invalid) return kExtIndefinite;
    if (ka == Kind::nan || kb == Kind::nan) return PropagateNaN(a, ka, b, kb);
    const bool negative = a.SignBit() != b.SignBit();
    if (ka == Kind::infinite) return kb == Kind::infinite ? kExtIndefinite : Signed(kExtInfinity, negative);
    if (kb == Kind::infinite) return Signed(Ext{}, negative);
    if (kb == Kind::zero) return ka == Kind::zero ? kExtIndefinite : Signed(kExtInfinity, negative);
    if (ka == Kind::zero) return Signed(Ext{}, negative);
    return Quotient(Split(a), Split(b));
}

bool EqualOfAny(Ext a, Ext b) {
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::nan || ka == Kind::invalid || kb == Kind::nan || kb == Kind::invalid) return false;
    if (ka == Kind::zero && kb == Kind::zero) return true;
    return a.SignBit() == b.SignBit() && OrderKey(a) == OrderKey(b);
}

bool LessOfAny(Ext a, Ext b) {
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::nan || ka == Kind::invalid || kb == Kind::nan || kb == Kind::invalid) return false;
    const u128 keyA = OrderKey(a);
    const u128 keyB = OrderKey(b);
    const bool negativeA = a.SignBit() && keyA != 0;
    const bool negativeB = b.SignBit() && keyB != 0;
    if (negativeA != negativeB) return negativeA;
    return negativeA ? keyA > keyB : keyA < keyB;
}

}  // namespace ext_detail

double Ext::ToDouble() const {
    switch (KindOf(*this)) {
        case Kind::zero: return SignBit() ? -0.0 : 0.0;
        case Kind::infinite: return SignBit() ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        case Kind::nan:
        case Kind::invalid: return std::numeric_limits<double>::quiet_NaN();
        case Kind::finite: break;
    }
    const Parts p = Split(*this);
    // 53 bits kept, fewer in the double's denormal range.
    constexpr int kDoubleMinExponent = -1022;
    const int leading = p.exponent + 63;
    int kept = 53;
    if (leading < kDoubleMinExponent) kept -= kDoubleMinExponent - leading;
    if (kept < 0) return SignBit() ? -0.0 : 0.0;
    const int dropped = 64 - kept;  // 11..64
    const u128 m = p.significand;
    u128 rounded = m >> dropped;
    const bool roundBit = ((m >> (dropped - 1)) & 1) != 0;
    const bool rest = (m & ((u128{1} << (dropped - 1)) - 1)) != 0;
    if (roundBit && (rest || (rounded & 1) != 0)) ++rounded;
    const double magnitude = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(rounded)), p.exponent + dropped);
    return p.negative ? -magnitude : magnitude;
}

}  // namespace numbers
