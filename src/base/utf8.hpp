// UTF-8: decoding, for key script tokens and the keys the window and the
// page type, and encoding, for what the program hands on as UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base::utf8 {

// Decodes the UTF-8 character at text[pos] and moves pos past it. False (pos
// still moved on) for a malformed, overlong or cut-short sequence, a
// surrogate, or a code point above U+10FFFF.
bool Decode(std::string_view text, std::size_t& pos, char32_t& codePoint);

// Writes the UTF-8 form of a code point below U+110000 to out (room for 4
// bytes) and returns its length, 1 to 4.
std::size_t Encode(char32_t codePoint, char* out);
void Append(std::string& out, char32_t codePoint);

}  // namespace base::utf8
