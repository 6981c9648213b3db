// UTF-8 decoding, for key script tokens and the keys the window and the page type.
#pragma once

#include <cstddef>
#include <string_view>

namespace base::utf8 {

// Decodes the UTF-8 character at text[pos] and moves pos past it. False (pos
// still moved on) for a malformed, overlong or cut-short sequence, a
// surrogate, or a code point above U+10FFFF.
bool Decode(std::string_view text, std::size_t& pos, char32_t& codePoint);

}  // namespace base::utf8
