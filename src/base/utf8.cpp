// UTF-8 decoding: one character at a time, refusing what is not well formed.
#include "base/utf8.hpp"

#include <array>
#include <cstdint>

namespace base::utf8 {

// codePoint is written only on success. At the end of the text pos stays put, so a loop over the
// text must test pos, not just the result.
bool Decode(std::string_view text, std::size_t& pos, char32_t& codePoint) {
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
    // The bytes left include the lead, so a character with extra = 2 needs three. Too few skips
    // the whole remainder.
    if (text.size() - pos <= static_cast<std::size_t>(extra)) {  // cut short
        pos = text.size();
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            // Stops on the offending byte without consuming it, as it may start the next
            // character: after E2 41, pos is at 41.
            pos += static_cast<std::size_t>(i);
            return false;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    // Smallest value that needs each count of extra bytes. C0 80 gives 0, below 0x80, so it is
    // refused as overlong, with pos already past both bytes.
    constexpr std::array<char32_t, 4> kSmallest = {0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[static_cast<std::size_t>(extra)] || value > 0x10FFFF) return false;
    if (value >= 0xD800 && value <= 0xDFFF) return false;
    codePoint = value;
    return true;
}

std::size_t Encode(char32_t codePoint, char* out) {
    const auto u = static_cast<std::uint32_t>(codePoint);
    if (u < 0x80) {
        out[0] = static_cast<char>(u);
        return 1;
    }
    if (u < 0x800) {
        out[0] = static_cast<char>(0xC0 | (u >> 6));
        out[1] = static_cast<char>(0x80 | (u & 0x3F));
        return 2;
    }
    // For example 0x20AC becomes E2 82 AC: its top 4 bits, then two groups of 6. Surrogates are
    // not refused here, though Decode rejects them.
    if (u < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (u >> 12));
        out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (u & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (u >> 18));
    out[1] = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (u & 0x3F));
    return 4;
}

void Append(std::string& out, char32_t codePoint) {
    char bytes[4];
    // The arguments are evaluated before append runs, so bytes is already filled when it is read.
    out.append(bytes, Encode(codePoint, bytes));
}

}  // namespace base::utf8
