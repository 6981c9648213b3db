// The DOS key codes that the back ends produce, and the names of the keys.
#include "platform/dos_keys.hpp"

namespace platform::dos {

namespace {

// Unicode code points of code page 437 characters 128..255.
constexpr std::array<char16_t, 128> kCp437Upper = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

}  // namespace

// ASCII from space to tilde keeps its own value. Other characters are searched for in the table,
// whose index 0 is code 128: U+00E9 sits at index 2 and gives 130. The result is -1 when the code
// page has no such character.
int Cp437FromUnicode(char32_t codePoint) {
    if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<int>(codePoint);
    // The smallest code point in the table is 0xA0, its last entry and code 255, so nothing below
    // it could match.
    if (codePoint < 0xA0) return -1;  // control characters
    for (std::size_t i = 0; i < kCp437Upper.size(); ++i) {
        if (kCp437Upper[i] == codePoint) return static_cast<int>(128 + i);
    }
    return -1;
}

// Each failure except the one at the end of the text moves pos forward, so a caller that loops
// past bad bytes still finishes. codePoint is written only on success.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& codePoint) {
    if (pos >= text.size()) return false;
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07u;
    } else {
        ++pos;
        return false;
    }
    // The lead byte needs extra more bytes after it. With E2 82 at the end of the text, two bytes
    // remain and extra is 2, so the sequence is incomplete.
    if (text.size() - pos <= static_cast<std::size_t>(extra)) {  // cut short
        pos = text.size();
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        // pos stops on the byte that broke the sequence, so that it can be read next as a lead
        // byte: after C3 41, pos is at 41.
        if ((next & 0xC0) != 0x80) {
            pos += static_cast<std::size_t>(i);
            return false;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    // Indexed by the number of continuation bytes, this refuses overlong forms: C0 80 decodes to
    // 0, below the 0x80 that two bytes must reach.
    constexpr std::array<char32_t, 4> kSmallest = {0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[static_cast<std::size_t>(extra)] || value > 0x10FFFF) return false;
    // Surrogate halves are not characters, so ED A0 80 (0xD800) is refused.
    if (value >= 0xD800 && value <= 0xDFFF) return false;
    codePoint = value;
    return true;
}

}  // namespace platform::dos
