// Code page 437, UTF-8 and the rounding divisions.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp437.hpp"
#include "base/intmath.hpp"
#include "base/utf8.hpp"

namespace {

// Goes through the upper half of the table and back. Two bytes sharing one code point would fail,
// as only one of them could come back.
TEST(Cp437, EveryUpperCharacterComesBackFromItsCodePoint) {
    for (int c = 128; c < 256; ++c) {
        EXPECT_EQ(base::cp437::FromUnicode(base::cp437::kToUnicode[static_cast<std::size_t>(c)]), c) << c;
    }
    EXPECT_EQ(base::cp437::FromUnicode(U'A'), 'A');
    EXPECT_EQ(base::cp437::FromUnicode(U'~'), '~');
    EXPECT_EQ(base::cp437::FromUnicode(U'\u00B0'), 248);  // the degree sign of the help pages
    EXPECT_EQ(base::cp437::FromUnicode(U'\u00A0'), 255);
}

// The face U+263A and the house U+2302 are the pictures code page 437 shows for bytes 1 and 127.
// They must be refused all the same, since those bytes are control codes when typed.
TEST(Cp437, ControlAndDisplayCharactersAreNoTypedText) {
    for (const char32_t u : {U'\0', U'\t', U'\x7F', U'\x9F', U'\u263A', U'\u2302', U'\u20AC', U'\U0001F600'}) {
        EXPECT_EQ(base::cp437::FromUnicode(u), -1) << static_cast<std::uint32_t>(u);
    }
}

// Decode moves pos forward on failure too, so a caller looping over bad text always gets on.
TEST(Utf8, DecodesAndRefusesCharacterByCharacterAndEncodesBack) {
    struct Case {
        std::string_view text;
        bool ok;
        char32_t codePoint;
        std::size_t end;  // where pos is left
    };
    // A refused sequence is skipped as one unit: the overlong slash takes both its bytes. In
    // "\xC3(" only the lead byte is skipped, so the bracket is still read as a character of its
    // own.
    const Case cases[] = {
        {"a", true, U'a', 1},
        {"\xC3\xA9x", true, U'\u00E9', 2},
        {"\xE2\x96\x91", true, U'\u2591', 3},
        {"\xF0\x9F\x98\x80", true, U'\U0001F600', 4},
        {"\xC3", false, 0, 1},            // cut short
        {"\xE2\x96", false, 0, 2},        // cut short
        {"\xC0\xAF", false, 0, 2},        // overlong
        {"\xED\xA0\x80", false, 0, 3},    // a surrogate
        {"\xF4\x90\x80\x80", false, 0, 4},  // above U+10FFFF
        {"\x80", false, 0, 1},            // a continuation byte alone
        {"\xC3(", false, 0, 1},           // a lead byte without its continuation
        {"\xFF", false, 0, 1},
    };
    for (const Case& c : cases) {
        std::size_t pos = 0;
        char32_t codePoint = 0;
        EXPECT_EQ(base::utf8::Decode(c.text, pos, codePoint), c.ok) << c.text;
        EXPECT_EQ(pos, c.end) << c.text;
        if (c.ok) {
            EXPECT_EQ(codePoint, c.codePoint) << c.text;
            // and encoding the code point gives back its bytes
            std::string again;
            base::utf8::Append(again, codePoint);
            // Only the first end bytes are compared, because the second case has an "x" after its
            // character.
            EXPECT_EQ(again, c.text.substr(0, c.end)) << c.text;
        }
    }
    // The last code point of each length.
    for (const char32_t u : {U'\x7F', U'\u07FF', U'\uFFFF', U'\U0010FFFF'}) {
        // Four bytes are the longest UTF-8 form, reached here by U+10FFFF.
        char bytes[4];
        const std::size_t n = base::utf8::Encode(u, bytes);
        std::size_t pos = 0;
        char32_t back = 0;
        EXPECT_TRUE(base::utf8::Decode(std::string_view(bytes, n), pos, back)) << std::hex << static_cast<std::uint32_t>(u);
        EXPECT_EQ(static_cast<std::uint32_t>(back), static_cast<std::uint32_t>(u));
        EXPECT_EQ(pos, n);
    }
}

// The three differ only in rounding. For -5 / 2 = -2.5 the floor is -3, half up gives -2 and half
// away from zero gives -3; for -7 / 4 = -1.75 all three give -2.
TEST(IntMath, EachDivisionKeepsItsTieRule) {
    struct Case {
        std::int64_t a, b, floor, halfUp, halfAway;
    };
    const Case cases[] = {
        {5, 2, 2, 3, 3},    {-5, 2, -3, -2, -3}, {7, 2, 3, 4, 4},    {-7, 2, -4, -3, -4},
        {6, 4, 1, 2, 2},    {-6, 4, -2, -1, -2}, {5, 4, 1, 1, 1},    {-5, 4, -2, -1, -1},
        {7, 4, 1, 2, 2},    {-7, 4, -2, -2, -2}, {0, 3, 0, 0, 0},    {-1, 3, -1, 0, 0},
        {4, 1, 4, 4, 4},    {-4, 1, -4, -4, -4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::DivFloor(c.a, c.b), c.floor) << c.a << "/" << c.b;
        EXPECT_EQ(base::DivRoundHalfUp(c.a, c.b), c.halfUp) << c.a << "/" << c.b;
        EXPECT_EQ(base::DivRoundHalfAway(c.a, c.b), c.halfAway) << c.a << "/" << c.b;
    }
    // Negative divisors are checked for DivFloor alone: -3.5 goes down to -4, and 3.5 down to 3.
    EXPECT_EQ(base::DivFloor(7, -2), -4);
    EXPECT_EQ(base::DivFloor(-7, -2), 3);
}

}  // namespace
