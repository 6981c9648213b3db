// Outside text for one-line messages: every byte that is not printable ASCII as a C escape.
#include "base/quote.hpp"

#include <array>

namespace base {

namespace {

// The escaped form of one byte, in `out`; returns its length.
std::size_t EscapeByte(unsigned char c, std::array<char, 4>& out) {
    constexpr std::string_view kHex = "0123456789abcdef";
    switch (c) {
        case '"':
            out = {'\\', '"'};
            return 2;
        case '\\':
            out = {'\\', '\\'};
            return 2;
        case '\n':
            out = {'\\', 'n'};
            return 2;
        case '\r':
            out = {'\\', 'r'};
            return 2;
        case '\t':
            out = {'\\', 't'};
            return 2;
        default:
            break;
    }
    // The quote and the backslash have already returned above; DEL (0x7f) fails this test and goes
    // out as hex.
    if (c >= 0x20 && c < 0x7f) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    // Two digits even for small values, high half first: 0x1b becomes \x1b, 0x07 becomes \x07.
    out = {'\\', 'x', kHex[c >> 4], kHex[c & 15u]};
    return 4;
}

}  // namespace

std::string Escaped(std::string_view text, std::size_t limit) {
    std::string out;
    for (const char ch : text) {
        std::array<char, 4> escape{};
        const std::size_t n = EscapeByte(static_cast<unsigned char>(ch), escape);
        // Tested before appending, so an escape is never cut in half. The dots come on top of the
        // limit: "abcd" and a newline with limit 5 give "abcd...", as 4 + 2 exceeds 5.
        if (out.size() + n > limit) return out + "...";
        out.append(escape.data(), n);
    }
    return out;
}

// The limit leaves out the two enclosing quotes.
std::string Quoted(std::string_view text, std::size_t limit) { return "\"" + Escaped(text, limit) + "\""; }

// Adds to what `out` already holds. An apostrophe passes unchanged, so attribute values need
// double quotes around them.
void AppendMarkup(std::string_view text, std::string& out) {
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c; break;
        }
    }
}

}  // namespace base
