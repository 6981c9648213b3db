// UTF-8 decoding: one character at a time, refusing what is not well formed.
#include "base/utf8.hpp"

#include <array>

namespace base::utf8 {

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
    if (text.size() - pos <= static_cast<std::size_t>(extra)) {  // cut short
        pos = text.size();
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            pos += static_cast<std::size_t>(i);
            return false;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    constexpr std::array<char32_t, 4> kSmallest = {0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[static_cast<std::size_t>(extra)] || value > 0x10FFFF) return false;
    if (value >= 0xD800 && value <= 0xDFFF) return false;
    codePoint = value;
    return true;
}

}  // namespace base::utf8
