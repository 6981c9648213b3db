// The fonts built into the program at build time by tools/fontgen. The
// definitions are generated under ${CMAKE_BINARY_DIR}/generated/gfx/ and
// never committed.
#pragma once

#include <cstdint>

#include "gfx/hershey.hpp"

namespace gfx::fontdata {

// The 8x8 bitmap font, indexed by code page 437 character; row 0 is the top
// row, bit 7 of a row the leftmost pixel. From Debian's console font
// Uni2-VGA8 (console-setup-linux), picked through its Unicode table.
extern const std::uint8_t kBitmapFont[256][8];

// The characters whose glyph the console font lacked and that got the
// fallback box instead (a count and the codes), for the tests and the record.
extern const int kBitmapFallbackCount;
extern const std::uint8_t kBitmapFallbackCodes[256];

// The second glyph table, for texts in UTF-8: the glyphs of the same console
// font for code page 437's characters and the Latin letters (U+00A0..U+017F,
// the euro sign, dashes and quotation marks) it has, by code point, sorted.
struct UnicodeGlyph {
    char32_t code;
    std::uint8_t rows[8];
};
extern const UnicodeGlyph kUnicodeGlyphs[];
extern const int kUnicodeGlyphCount;

// The small stroked font: Hershey Roman simplex (rowmans.jhf).
extern const hershey::FontView kSmallFont;

}  // namespace gfx::fontdata
