// Fatal run-time errors and range-checked integer assignment.
//
// Every assignment to an integer variable of the program is tested against the
// variable's declared range; a value outside it is run-time error 201. A Real
// overflow is 205, a read past the end of the help file 100. A fatal error
// ends the program after graphics mode has been left, with
// "Runtime error N at FILE:LINE" on standard error and N as the exit code.
// The error travels as an exception to the entry point, which does the clean-up.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace numbers {

inline constexpr int kErrorReadPastEnd = 100;
inline constexpr int kErrorRangeCheck = 201;
inline constexpr int kErrorFloatOverflow = 205;

// A place in the source. As a default argument, SourcePlace::Here() names the
// line of the call that leaves the argument out, so a check reports the place
// of the statement it guards.
struct SourcePlace {
    const char* file = "";
    unsigned line = 0;
    static constexpr SourcePlace Here(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        return {file, line};
    }
};

struct RuntimeError {
    int code;
    SourcePlace where;
};

[[noreturn]] inline void RunError(int code, SourcePlace where = SourcePlace::Here()) {
    throw RuntimeError{code, where};
}

using int16 = std::int16_t;
using byte = std::uint8_t;

// Range-checked conversion of a wider integer into an integer variable's type.
template <typename T, typename W>
constexpr T Checked(W value, SourcePlace where = SourcePlace::Here()) {
    static_assert(std::numeric_limits<T>::is_integer && std::numeric_limits<W>::is_integer);
    if (value < static_cast<W>(std::numeric_limits<T>::min()) || value > static_cast<W>(std::numeric_limits<T>::max()) ||
        (std::numeric_limits<W>::is_signed && !std::numeric_limits<T>::is_signed && value < 0)) {
        RunError(kErrorRangeCheck, where);
    }
    return static_cast<T>(value);
}

// Checked check against an index range lo..hi (an array index or a subrange type).
constexpr int CheckedIndex(int value, int lo, int hi, SourcePlace where = SourcePlace::Here()) {
    if (value < lo || value > hi) RunError(kErrorRangeCheck, where);
    return value;
}

}  // namespace numbers

namespace numbers {

// A fixed array indexed Lo..Hi whose every index is range-checked (error 201).
template <typename T, int Lo, int Hi>
struct IndexedArray {
    std::array<T, Hi - Lo + 1> items{};
    T& operator[](int index) { return items[static_cast<std::size_t>(CheckedIndex(index, Lo, Hi) - Lo)]; }
    const T& operator[](int index) const { return items[static_cast<std::size_t>(CheckedIndex(index, Lo, Hi) - Lo)]; }
    friend bool operator==(const IndexedArray&, const IndexedArray&) = default;
};

}  // namespace numbers
