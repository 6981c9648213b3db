// The number convention: rounding to Real and to the integer fields, and Real's six bytes.
#include "numbers/numbers.hpp"

namespace numbers {

namespace {

constexpr int kDroppedBits = 64 - 40;                      // a Real keeps 40 significant bits
constexpr std::uint64_t kKeptMask = ~((std::uint64_t{1} << kDroppedBits) - 1);
constexpr std::uint64_t kFirstDroppedBit = std::uint64_t{1} << (kDroppedBits - 1);
constexpr int kMinRealExponent = -128;                     // 2^-128, the smallest Real magnitude
constexpr int kMaxRealExponent = 126;                      // the largest Reals lie just under 2^127
constexpr int kRealBias = 129;                             // Real exponent byte = binary exponent + this

}  // namespace

Ext RoundToReal(Ext value, SourcePlace where) {
    const int biased = value.BiasedExponent();
    if (biased == Ext::kExponentMask) RunError(kErrorFloatOverflow, where);  // infinity or NaN
    const std::uint64_t significand = value.Significand();
    if (biased == 0 || (significand & Ext::kIntegerBit) == 0) return Ext{};  // zero or far below 2^-128
    int exponent = biased - Ext::kBias;

    // Round by the first dropped bit: set, the magnitude goes up.
    std::uint64_t kept = significand & kKeptMask;
    if ((significand & kFirstDroppedBit) != 0) {
        kept += std::uint64_t{1} << kDroppedBits;
        if (kept == 0) {  // carried out of the significand: the next power of two
            kept = Ext::kIntegerBit;
            ++exponent;
        }
    }
    if (exponent > kMaxRealExponent) RunError(kErrorFloatOverflow, where);
    if (exponent < kMinRealExponent) return Ext{};
    return Ext::FromBits(kept, static_cast<std::uint16_t>((value.SignBit() ? Ext::kSignBit : 0) | (exponent + Ext::kBias)));
}

int16 RoundToInt16(Ext value, SourcePlace where) {
    // Anything that cannot round into int16 is refused first (NaN included).
    constexpr int kLimitExponent = 16;  // 2^16
    const int biased = value.BiasedExponent();
    if (biased == Ext::kExponentMask || biased - Ext::kBias >= kLimitExponent) RunError(kErrorRangeCheck, where);
    const std::uint64_t significand = value.Significand();
    const int exponent = biased == 0 ? 1 - Ext::kBias : biased - Ext::kBias;
    long rounded = 0;
    if (exponent >= -1 && significand != 0) {
        // value = significand * 2^(exponent - 63): the integer part and the
        // fraction, to nearest with halves to the even neighbour.
        const int fractionBits = 63 - exponent;  // 48..64
        const ext_detail::u128 m = significand;
        const auto whole = static_cast<long>(m >> fractionBits);
        const ext_detail::u128 fraction = m & ((ext_detail::u128{1} << fractionBits) - 1);
        const ext_detail::u128 half = ext_detail::u128{1} << (fractionBits - 1);
        rounded = whole + ((fraction > half || (fraction == half && (whole & 1) != 0)) ? 1 : 0);
    }
    if (value.SignBit()) rounded = -rounded;
    if (rounded < -32768 || rounded > 32767) RunError(kErrorRangeCheck, where);
    return static_cast<int16>(rounded);
}

Real::Real(Ext value, SourcePlace where) : v_(RoundToReal(value, where)) {}

std::array<std::uint8_t, 6> Real::Bytes() const {
    std::array<std::uint8_t, 6> bytes{};
    if (v_.IsZero()) return bytes;
    const int exponent = v_.BiasedExponent() - Ext::kBias;
    const std::uint64_t fraction = (v_.Significand() & ~Ext::kIntegerBit) >> kDroppedBits;  // 39 bits
    bytes[0] = static_cast<std::uint8_t>(exponent + kRealBias);
    for (std::size_t i = 0; i < 5; ++i) bytes[i + 1] = static_cast<std::uint8_t>(fraction >> (8 * i));
    if (v_.SignBit()) bytes[5] = static_cast<std::uint8_t>(bytes[5] | 0x80U);
    return bytes;
}

Real Real::FromBytes(const std::array<std::uint8_t, 6>& bytes) {
    Real r;
    if (bytes[0] == 0) return r;
    std::uint64_t fraction = 0;
    for (std::size_t i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
    fraction &= (std::uint64_t{1} << 39) - 1;  // without the sign bit
    const bool negative = (bytes[5] & 0x80U) != 0;
    r.v_ = Ext::FromBits(Ext::kIntegerBit | (fraction << kDroppedBits),
                         static_cast<std::uint16_t>((negative ? Ext::kSignBit : 0) | (bytes[0] - kRealBias + Ext::kBias)));
    return r;
}

Real OneHundredth() {
    static const Real value = Real::FromBytes(kOneHundredthBytes);
    return value;
}

}  // namespace numbers
