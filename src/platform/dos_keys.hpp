// The DOS key codes that both back ends produce: one character for a typed
// key, or 0 followed by a scan code for an extended key. The key-script
// parser and the window's key mapping share these tables so that a script
// and a real keyboard type the same codes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::dos {

// One key press as the program reads it: one character, or 0 and a scan code.
struct KeyChars {
    std::array<std::uint8_t, 2> chars{};
    std::uint8_t length = 0;  // 0 when the combination has no code
    friend constexpr bool operator==(const KeyChars&, const KeyChars&) = default;
};

constexpr KeyChars Plain(std::uint8_t c) { return KeyChars{{c, 0}, 1}; }
constexpr KeyChars Extended(std::uint8_t scan) { return KeyChars{{0, scan}, 2}; }
inline constexpr KeyChars kNoKey{};

enum class Modifier : std::uint8_t { none, shift, ctrl, alt };

// The keys that have a name of their own, in the order of kKeyNames.
enum class NamedKey : std::uint8_t {
    enter, esc, tab, backspace,
    up, down, left, right, home, end, pgUp, pgDn, ins, del,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
};
inline constexpr int kNamedKeyCount = 26;

inline constexpr std::array<std::string_view, kNamedKeyCount> kKeyNames = {
    "Enter", "Esc", "Tab", "Backspace", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins",
    "Del", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

namespace detail {

// A code below 256 is a plain character; 256 + n is the extended key n; kNone is no code.
inline constexpr std::uint16_t kNone = 0xFFFF;
constexpr std::uint16_t X(int scan) { return static_cast<std::uint16_t>(256 + scan); }

// Per named key: plain, Shift+, Ctrl+, Alt+ (the PC keyboard BIOS codes).
inline constexpr std::array<std::array<std::uint16_t, 4>, kNamedKeyCount> kNamedCodes = {{
    {13, 13, 10, X(28)},             // Enter
    {27, 27, 27, X(1)},              // Esc
    {9, X(15), X(148), X(165)},      // Tab
    {8, 8, 127, X(14)},              // Backspace
    {X(72), X(72), X(141), X(152)},  // Up
    {X(80), X(80), X(145), X(160)},  // Down
    {X(75), X(75), X(115), X(155)},  // Left
    {X(77), X(77), X(116), X(157)},  // Right
    {X(71), X(71), X(119), X(151)},  // Home
    {X(79), X(79), X(117), X(159)},  // End
    {X(73), X(73), X(132), X(153)},  // PgUp
    {X(81), X(81), X(118), X(161)},  // PgDn
    {X(82), X(82), X(146), X(162)},  // Ins
    {X(83), X(83), X(147), X(163)},  // Del
    {X(59), X(84), X(94), X(104)},   // F1
    {X(60), X(85), X(95), X(105)},   // F2
    {X(61), X(86), X(96), X(106)},   // F3
    {X(62), X(87), X(97), X(107)},   // F4
    {X(63), X(88), X(98), X(108)},   // F5
    {X(64), X(89), X(99), X(109)},   // F6
    {X(65), X(90), X(100), X(110)},  // F7
    {X(66), X(91), X(101), X(111)},  // F8
    {X(67), X(92), X(102), X(112)},  // F9
    {X(68), X(93), X(103), X(113)},  // F10
    {X(133), X(135), X(137), X(139)},  // F11
    {X(134), X(136), X(138), X(140)},  // F12
}};

// Scan codes of Alt+A .. Alt+Z.
inline constexpr std::array<std::uint8_t, 26> kAltLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                               49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

constexpr KeyChars FromCode(std::uint16_t code) {
    if (code == kNone) return kNoKey;
    if (code < 256) return Plain(static_cast<std::uint8_t>(code));
    return Extended(static_cast<std::uint8_t>(code - 256));
}

}  // namespace detail

constexpr KeyChars NamedKeyChars(NamedKey key, Modifier modifier) {
    return detail::FromCode(detail::kNamedCodes[static_cast<std::size_t>(key)][static_cast<std::size_t>(modifier)]);
}

// A letter, digit or '-'/'=' with a modifier: Shift+letter the capital,
// Ctrl+letter 1..26, Alt+letter/digit/-/= its extended code. kNoKey when the
// combination has no fixed code (Shift or Ctrl with a non-letter).
constexpr KeyChars ModifiedCharChars(char c, Modifier modifier) {
    const bool lower = c >= 'a' && c <= 'z';
    const bool upper = c >= 'A' && c <= 'Z';
    const int letter = lower ? c - 'a' : upper ? c - 'A' : -1;
    switch (modifier) {
        case Modifier::none:
            return Plain(static_cast<std::uint8_t>(c));
        case Modifier::shift:
            return letter >= 0 ? Plain(static_cast<std::uint8_t>('A' + letter)) : kNoKey;
        case Modifier::ctrl:
            return letter >= 0 ? Plain(static_cast<std::uint8_t>(1 + letter)) : kNoKey;
        case Modifier::alt:
            if (letter >= 0) return Extended(detail::kAltLetterScan[static_cast<std::size_t>(letter)]);
            if (c >= '1' && c <= '9') return Extended(static_cast<std::uint8_t>(120 + (c - '1')));
            if (c == '0') return Extended(129);
            if (c == '-') return Extended(130);
            if (c == '=') return Extended(131);
            return kNoKey;
    }
    return kNoKey;
}

}  // namespace platform::dos
