#include "numbers/numbers.hpp"

#include <bit>
#include <cmath>
#include <cstring>

namespace numbers {

namespace {

static_assert(std::endian::native == std::endian::little && sizeof(Ext) >= 10,
              "the Real store reads the extended format as a 64-bit significand followed by sign and exponent");

// The extended format as stored: an explicit 64-bit significand (bit 63 is the
// integer bit of every normal value) and 15 exponent bits biased by 16383
// below the sign bit.
struct ExtParts {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};

ExtParts Split(Ext value) {
    ExtParts parts{};
    std::memcpy(&parts.significand, &value, sizeof parts.significand);
    std::memcpy(&parts.signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof parts.signAndExponent);
    return parts;
}

Ext Join(ExtParts parts) {
    Ext value = 0;
    std::memcpy(&value, &parts.significand, sizeof parts.significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &parts.signAndExponent, sizeof parts.signAndExponent);
    return value;
}

constexpr int kExtBias = 16383;
constexpr std::uint16_t kExtExponentMask = 0x7FFF;
constexpr std::uint16_t kExtSignBit = 0x8000;
constexpr int kDroppedBits = 64 - 40;                      // a Real keeps 40 significant bits
constexpr std::uint64_t kKeptMask = ~((std::uint64_t{1} << kDroppedBits) - 1);
constexpr std::uint64_t kFirstDroppedBit = std::uint64_t{1} << (kDroppedBits - 1);
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr int kMinRealExponent = -128;                     // 2^-128, the smallest Real magnitude
constexpr int kMaxRealExponent = 126;                      // the largest Reals lie just under 2^127
constexpr int kRealBias = 129;                             // Real exponent byte = binary exponent + this

}  // namespace

Ext RoundToReal(Ext value, std::source_location where) {
    ExtParts parts = Split(value);
    const int biased = parts.signAndExponent & kExtExponentMask;
    if (biased == kExtExponentMask) RunError(kErrorFloatOverflow, where);  // infinity or NaN
    if (biased == 0 || (parts.significand & kIntegerBit) == 0) return 0;   // zero or far below 2^-128
    int exponent = biased - kExtBias;

    // Round by the first dropped bit: set, the magnitude goes up.
    std::uint64_t kept = parts.significand & kKeptMask;
    if ((parts.significand & kFirstDroppedBit) != 0) {
        kept += std::uint64_t{1} << kDroppedBits;
        if (kept == 0) {  // carried out of the significand: the next power of two
            kept = kIntegerBit;
            ++exponent;
        }
    }
    if (exponent > kMaxRealExponent) RunError(kErrorFloatOverflow, where);
    if (exponent < kMinRealExponent) return 0;
    parts.significand = kept;
    parts.signAndExponent = static_cast<std::uint16_t>((parts.signAndExponent & kExtSignBit) | (exponent + kExtBias));
    return Join(parts);
}

int16 RoundToInt16(Ext value, std::source_location where) {
    // The conversion rounds in the current mode, which the program never
    // changes from its start-up default: to nearest, halves to the even
    // neighbour. Anything that cannot round into int16 is refused first.
    if (!(std::fabs(value) < 65536.0L)) RunError(kErrorRangeCheck, where);
    const long rounded = std::lrint(value);
    if (rounded < -32768 || rounded > 32767) RunError(kErrorRangeCheck, where);
    return static_cast<int16>(rounded);
}

Real::Real(Ext value, std::source_location where) : v_(RoundToReal(value, where)) {}

std::array<std::uint8_t, 6> Real::Bytes() const {
    std::array<std::uint8_t, 6> bytes{};
    if (v_ == 0) return bytes;
    const ExtParts parts = Split(v_);
    const int exponent = (parts.signAndExponent & kExtExponentMask) - kExtBias;
    const std::uint64_t fraction = (parts.significand & ~kIntegerBit) >> kDroppedBits;  // 39 bits
    bytes[0] = static_cast<std::uint8_t>(exponent + kRealBias);
    for (std::size_t i = 0; i < 5; ++i) bytes[i + 1] = static_cast<std::uint8_t>(fraction >> (8 * i));
    if ((parts.signAndExponent & kExtSignBit) != 0) bytes[5] = static_cast<std::uint8_t>(bytes[5] | 0x80U);
    return bytes;
}

Real Real::FromBytes(const std::array<std::uint8_t, 6>& bytes) {
    Real r;
    if (bytes[0] == 0) return r;
    std::uint64_t fraction = 0;
    for (std::size_t i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
    fraction &= (std::uint64_t{1} << 39) - 1;  // without the sign bit
    const bool negative = (bytes[5] & 0x80U) != 0;
    r.v_ = Join({kIntegerBit | (fraction << kDroppedBits),
                 static_cast<std::uint16_t>((negative ? kExtSignBit : 0) | (bytes[0] - kRealBias + kExtBias))});
    return r;
}

Real OneHundredth() {
    static const Real value = Real::FromBytes(kOneHundredthBytes);
    return value;
}

}  // namespace numbers
