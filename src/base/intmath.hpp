// Integer divisions that round, each named by its rule, so that every caller
// says which one it means.
#pragma once

#include <cstdint>

namespace base {

// a / b rounded towards minus infinity (b != 0).
constexpr std::int64_t DivFloor(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0)) --q;
    return q;
}

// a / b to the nearest whole number, halves upwards (b > 0): -2.5 gives -2, 2.5 gives 3.
constexpr std::int64_t DivRoundHalfUp(std::int64_t a, std::int64_t b) { return DivFloor(2 * a + b, 2 * b); }

// a / b to the nearest whole number, halves away from zero (b > 0): -2.5 gives -3, 2.5 gives 3.
constexpr std::int64_t DivRoundHalfAway(std::int64_t a, std::int64_t b) {
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

}  // namespace base
