// The .jhf stroked-font parser, shared by the font generator and the run time.
#include "gfx/hershey.hpp"

namespace gfx::hershey {
namespace {

// Reads characters of one record, skipping line ends.
class Reader {
public:
    // Keeps only the pointer, so the text must outlive the reader; the length bounds every read
    // and no terminating zero is needed.
    Reader(const char* text, std::size_t length) : text_(text), length_(length) {}

    // Meant for the gap between records, since it moves past blank lines; inside a record a blank
    // is data.
    bool AtEnd() {
        SkipBlankLines();
        return pos_ >= length_;
    }
    // Skips line ends and lines that hold nothing but blanks.
    void SkipBlankLines() {
        while (pos_ < length_) {
            std::size_t p = pos_;
            while (p < length_ && (text_[p] == ' ' || text_[p] == '\t')) ++p;
            // The line holds text, so pos_ stays at its start: the leading blanks belong to the
            // glyph number's columns.
            if (p < length_ && text_[p] != '\n' && text_[p] != '\r') return;
            pos_ = p < length_ ? p + 1 : p;
        }
    }
    // Next character of the record, line ends skipped; false at the end of the text.
    bool Next(char& c) {
        while (pos_ < length_ && (text_[pos_] == '\n' || text_[pos_] == '\r')) ++pos_;
        if (pos_ >= length_) return false;
        c = text_[pos_++];
        return true;
    }
    // Skips what is left of the current line (after a record is complete).
    void EndRecord() {
        while (pos_ < length_ && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
    }

private:
    const char* text_;
    std::size_t length_;
    std::size_t pos_ = 0;
};

// Reads a right-aligned field of fixed width. In 3 columns, " 12" gives 12, while "12 " and a
// field of blanks fail.
bool ReadNumber(Reader& reader, int columns, int& value) {
    value = 0;
    bool digits = false;
    for (int i = 0; i < columns; ++i) {
        char c;
        if (!reader.Next(c)) return false;
        if (c == ' ') {
            if (digits) return false;  // a blank after digits: malformed
            continue;
        }
        if (c < '0' || c > '9') return false;
        digits = true;
        value = value * 10 + (c - '0');
    }
    return digits;
}

}  // namespace

// Reads record after record straight into the caller's tables. After a failure these may hold part
// of a font, so they count only when ok is set.
ParseResult Parse(const char* text, std::size_t length, const ParseTarget& target) {
    ParseResult result;
    Reader reader(text, length);
    int pairs = 0;
    int glyphs = 0;
    while (!reader.AtEnd()) {
        int number = 0;
        int count = 0;
        // The number is read just to step over its columns. The count includes the margin pair, so
        // it is at least 1.
        if (!ReadNumber(reader, 5, number) || !ReadNumber(reader, 3, count) || count < 1) {
            result.error = "malformed glyph header";
            return result;
        }
        if (glyphs >= target.maxGlyphs) {
            result.error = "too many glyphs";
            return result;
        }
        // Checked for the whole glyph before any of its pairs is stored; the margin pair takes no
        // room in the table.
        if (pairs + count - 1 > target.maxPairs) {
            result.error = "too many coordinate pairs";
            return result;
        }
        Glyph& g = target.glyphs[glyphs];
        g.first = static_cast<std::uint16_t>(pairs);
        g.count = static_cast<std::uint16_t>(count - 1);
        for (int i = 0; i < count; ++i) {
            char cx;
            char cy;
            if (!reader.Next(cx) || !reader.Next(cy)) {
                result.error = "glyph record cut short";
                return result;
            }
            // The accepted characters give coordinates from -50 to 44, which fit in 8 bits and can
            // never be mistaken for kPenUp.
            if (cx < ' ' || cx > '~' || cy < ' ' || cy > '~') {
                result.error = "coordinate out of range";
                return result;
            }
            const int x = cx - 'R';
            const int y = cy - 'R';
            // The first pair holds the margins: "JZ" gives left -8 and right 8, an advance of 16.
            if (i == 0) {
                g.left = static_cast<std::int8_t>(x);
                g.right = static_cast<std::int8_t>(y);
                continue;
            }
            // Tested on the raw characters, as " R" would otherwise be stored as the ordinary
            // point -50, 0.
            const bool penUp = (cx == ' ' && cy == 'R');
            target.pairs[2 * pairs] = penUp ? kPenUp : static_cast<std::int8_t>(x);
            target.pairs[2 * pairs + 1] = penUp ? 0 : static_cast<std::int8_t>(y);
            ++pairs;
        }
        // Drops anything left on the line, so that the next header is read from the start of a
        // line.
        reader.EndRecord();
        ++glyphs;
    }
    if (glyphs == 0) {
        result.error = "no glyphs";
        return result;
    }
    result.ok = true;
    result.glyphCount = glyphs;
    result.pairCount = pairs;
    // Cap height from the capital H, when the font has one.
    const int h = 'H' - kFirstChar;
    // H is glyph 40, so a font of 40 glyphs or fewer keeps the default cap height and baseline.
    if (h < glyphs) {
        const Glyph& g = target.glyphs[h];
        // Both start beyond any coordinate, so the first real point replaces them; y grows
        // downwards, which makes the top the smallest value.
        int top = 127;
        int bottom = -128;
        for (int i = 0; i < g.count; ++i) {
            const std::int8_t* p = target.pairs + 2 * (g.first + i);
            if (p[0] == kPenUp) continue;
            if (p[1] < top) top = p[1];
            if (p[1] > bottom) bottom = p[1];
        }
        // An H without points, or with all of them at one height, leaves the defaults in place.
        if (top < bottom) {
            result.capTop = top;
            result.baseline = bottom;
        }
    }
    return result;
}

bool CoversPrintable(const FontView& font) {
    constexpr int kLastPrintable = '~';
    // '~' is glyph 94, so at least 95 glyphs are needed. The space only has to exist; the loop
    // starts after it.
    if (font.glyphCount <= kLastPrintable - kFirstChar) return false;
    for (int c = kFirstChar + 1; c <= kLastPrintable; ++c) {
        const Glyph& g = font.glyphs[c - kFirstChar];
        bool strokes = false;
        // Stops at the first real point; a glyph made of pen lifts alone counts as empty.
        for (int i = 0; i < g.count && !strokes; ++i) strokes = font.pairs[2 * (g.first + i)] != kPenUp;
        if (!strokes) return false;
    }
    return true;
}

// Control codes give a negative index and bytes beyond the font one too large; both fall back to
// '?', glyph 31. The result points into the font's own table.
const Glyph* Find(const FontView& font, unsigned char c) {
    int index = static_cast<int>(c) - kFirstChar;
    if (index >= 0 && index < font.glyphCount) return &font.glyphs[index];
    index = '?' - kFirstChar;
    if (index < font.glyphCount) return &font.glyphs[index];
    return nullptr;
}

// A character the font lacks is measured as the '?' that Find gives for it.
int Advance(const FontView& font, unsigned char c) {
    const Glyph* g = Find(font, c);
    return g ? g->right - g->left : 0;
}

}  // namespace gfx::hershey
