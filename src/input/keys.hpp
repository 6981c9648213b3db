// Key codes as the modes test them: typed characters and the scan codes of
// extended keys share one code space.
#pragma once

#include <array>
#include <cstdint>

#include "input/services.hpp"

namespace input {

namespace keys {

inline constexpr std::uint8_t Backspace = 8, Enter = 13, Esc = 27, Plus = 43, Minus = 45, Digit0 = 48, Digit9 = 57;
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
inline constexpr std::uint8_t F12 = 134;
inline constexpr std::uint8_t Home = 71, Up = 72, Left = 75, Right = 77, Down = 80, PgDn = 81, Ins = 82;
inline constexpr std::uint8_t Delete = 83;
inline constexpr std::uint8_t No = 78, Yes = 89;
inline constexpr std::uint8_t DegreeSign = 248;

template <std::size_t N>
constexpr bool In(const std::array<std::uint8_t, N>& set, std::uint8_t key) {
    for (const std::uint8_t k : set) {
        if (k == key) return true;
    }
    return false;
}

constexpr std::uint8_t UpperCase(std::uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

}  // namespace keys

// Reads one key: a character, upper-cased when asked, or for an extended key
// the scan code that follows its 0, as it stands.
inline std::uint8_t ReadModeKey(Wait wait, bool upperCase) {
    return ReadKey(wait, upperCase ? KeyCase::upperCased : KeyCase::asTyped);
}

}  // namespace input
