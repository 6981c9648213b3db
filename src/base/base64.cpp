// Base64 of bytes, three to four digits, padded with '='.
#include "base/base64.hpp"

#include <string_view>

namespace base {

std::string Base64(std::span<const std::uint8_t> bytes) {
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 digits, and none give 0.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Adding to i, not subtracting from the unsigned size, avoids wrapping below 3 bytes.
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        for (const int shift : {18, 12, 6, 0}) out += kDigits[(v >> shift) & 63u];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Absent bytes count as zero bits: the single byte 0x4D gives digits 19 and 16, so "TQ==".
        std::uint32_t v = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) v |= std::uint32_t{bytes[i + 1]} << 8;
        out += kDigits[(v >> 18) & 63u];
        out += kDigits[(v >> 12) & 63u];
        out += rest == 2 ? kDigits[(v >> 6) & 63u] : '=';
        out += '=';
    }
    return out;
}

}  // namespace base
