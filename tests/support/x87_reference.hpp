// The Real store and the integer rounding as the program made them on long
// double before it had a number type of its own: reading the x87 extended
// format's bytes. The reference that the tests and benchmarks compare with.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "numbers/numbers.hpp"

namespace x87_reference {

// Rounds to 40 significant bits by the first dropped bit; 0 below 2^-128,
// error 205 beyond the range.
inline long double Store(long double value) {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &value, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
    const int biased = signAndExponent & 0x7FFF;
    if (biased == 0x7FFF) numbers::RunError(numbers::kErrorFloatOverflow);
    if (biased == 0 || (significand >> 63) == 0) return 0;
    int exponent = biased - 16383;
    std::uint64_t kept = significand & ~((std::uint64_t{1} << 24) - 1);
    if ((significand & (std::uint64_t{1} << 23)) != 0) {
        kept += std::uint64_t{1} << 24;
        if (kept == 0) {
            kept = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    if (exponent > 126) numbers::RunError(numbers::kErrorFloatOverflow);
    if (exponent < -128) return 0;
    signAndExponent = static_cast<std::uint16_t>((signAndExponent & 0x8000) | (exponent + 16383));
    long double result = 0;
    std::memcpy(&result, &kept, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&result) + 8, &signAndExponent, 2);
    return result;
}

// Half to even, then range-checked into int16 (error 201).
inline numbers::int16 Round(long double value) {
    if (!(std::fabs(value) < 65536.0L)) numbers::RunError(numbers::kErrorRangeCheck);
    const long rounded = std::lrint(value);
    if (rounded < -32768 || rounded > 32767) numbers::RunError(numbers::kErrorRangeCheck);
    return static_cast<numbers::int16>(rounded);
}

}  // namespace x87_reference
