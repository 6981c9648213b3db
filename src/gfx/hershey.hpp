// Hershey stroked fonts in the .jhf format, as Debian's hershey-fonts-data
// ships them. The same parser serves the font generator (tools/fontgen, which
// builds the small font into the program) and the run time (which loads the
// triplex font from the graphics file directory).
//
// The Hershey Fonts were originally created by Dr. A. V. Hershey while working
// at the U. S. National Bureau of Standards. The format of the font data was
// originally created by James Hurt, Cognition, Inc., 900 Technology Park
// Drive, Billerica, MA 01821.
//
// .jhf format: one glyph per record, glyphs in ASCII order from 32 (space).
// A record is a 5-column glyph number (ignored), a 3-column count N of
// coordinate pairs, then N pairs of characters; each character minus 'R' is a
// coordinate. The first pair is the left and right margin, the others are the
// stroke points, " R" lifting the pen. Records may be wrapped over several
// lines: line ends inside a record are skipped.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gfx::hershey {

inline constexpr std::int8_t kPenUp = -128;  // x of a pair that lifts the pen
inline constexpr int kFirstChar = 32;

struct Glyph {
    std::uint16_t first;  // index of its first coordinate pair in the font's pair table
    std::uint16_t count;  // number of pairs (pen-up pairs included)
    std::int8_t left;     // left margin: the glyph's origin is at x = left
    std::int8_t right;    // right margin: advance = right - left
};

// A parsed font: glyph g is character kFirstChar + g. Units are Hershey units,
// y downwards; capTop and baseline are the top and bottom of the capital H.
struct FontView {
    const Glyph* glyphs;
    int glyphCount;
    const std::int8_t* pairs;  // x, y, x, y, ...
    int capTop;
    int baseline;
};

// Where Parse puts its results (fixed storage supplied by the caller).
struct ParseTarget {
    Glyph* glyphs;
    int maxGlyphs;
    std::int8_t* pairs;  // room for 2 * maxPairs bytes
    int maxPairs;
};

struct ParseResult {
    bool ok = false;
    int glyphCount = 0;
    int pairCount = 0;
    int capTop = -12;
    int baseline = 9;
    const char* error = nullptr;  // static text when !ok
};

// Parses a whole .jhf text. Allocates nothing.
ParseResult Parse(const char* text, std::size_t length, const ParseTarget& target);

// True when the font has a glyph with strokes for every printable ASCII
// character ('!' to '~') and a space: a font that lacks some would leave
// holes in a text, so that it is no use for one.
bool CoversPrintable(const FontView& font);

// Width in font units (right - left) of the glyph that Find gives; 0 when there is none.
int Advance(const FontView& font, unsigned char c);

// The glyph of character c, or of '?' when the font lacks c; nullptr if neither exists.
const Glyph* Find(const FontView& font, unsigned char c);

}  // namespace gfx::hershey
