// Text: the 8x8 bitmap font (code page 437, built in, with a second table by
// code point for UTF-8) and the Hershey stroked fonts (small: built in;
// triplex: loaded from the graphics file directory or the current directory
// on first use).
//
// Stroked scale: a glyph unit is size * 15/64 pixels in the triplex font and
// size * 15/128 pixels in the small font, so "PROGRAM FOR LEARNING FAULTS" in
// triplex size 4 spans 520 pixels. Glyph strokes are one pixel wide, solid, in
// the current colour. Vertical justification of stroked text works on the
// capital height: top puts the cap line on y, bottom the base line, centre the
// middle of the capitals.
#include <algorithm>
#include <cstdio>
#include <string>

#include "base/files.hpp"
#include "base/intmath.hpp"
#include "gfx/fontdata.hpp"
#include "gfx/graph.hpp"
#include "gfx/hershey.hpp"
#include "gfx/internal.hpp"

namespace gfx {
namespace detail {
namespace {

constexpr int kTriplexScaleNum = 15;
constexpr int kTriplexScaleDen = 64;
constexpr int kSmallScaleNum = 15;
constexpr int kSmallScaleDen = 128;
constexpr int kMaxCharSize = 10;

constexpr const char* kTriplexFile = "rowmant.jhf";
constexpr const char* kSmallFile = "rowmans.jhf";

// A stroked font read from a file, in fixed storage.
constexpr int kMaxFileGlyphs = 128;
constexpr int kMaxFilePairs = 16384;
constexpr std::size_t kMaxFileBytes = 1u << 17;

struct LoadedFont {
    hershey::Glyph glyphs[kMaxFileGlyphs];
    std::int8_t pairs[2 * kMaxFilePairs];
    hershey::FontView view{};
    bool tried = false;
    bool ok = false;
};

Charset charset = Charset::cp437;

// Drawn for a character that neither glyph table has: a box, never a blank.
constexpr std::uint8_t kMissingGlyph[8] = {0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};

const std::uint8_t* UnicodeGlyphOf(char32_t u) {
    int low = 0, high = fontdata::kUnicodeGlyphCount;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const fontdata::UnicodeGlyph& g = fontdata::kUnicodeGlyphs[middle];
        if (g.code == u) return g.rows;
        if (g.code < u) low = middle + 1;
        else high = middle;
    }
    return kMissingGlyph;
}

// The bitmap glyph of the character at text[pos]; pos moves past it. In
// UTF-8 a byte that begins no well-formed character is one in code page 437.
const std::uint8_t* NextGlyph(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (charset == Charset::cp437 || lead < 0x80) {
        ++pos;
        return fontdata::kBitmapFont[lead];
    }
    const int extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 0;
    char32_t u = lead & (0x3Fu >> extra);
    bool wellFormed = extra > 0 && pos + static_cast<std::size_t>(extra) < text.size();
    for (int i = 1; wellFormed && i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        wellFormed = (next & 0xC0) == 0x80;
        u = (u << 6) | (next & 0x3Fu);
    }
    constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    if (!wellFormed || u < kSmallest[extra] || u > 0x10FFFF) {
        ++pos;
        return fontdata::kBitmapFont[lead];
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return UnicodeGlyphOf(u);
}

int CharacterCount(std::string_view text) {
    if (charset == Charset::cp437) return static_cast<int>(text.size());
    int count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) (void)NextGlyph(text, pos);
    return count;
}

LoadedFont triplexFont;
LoadedFont smallFileFont;  // only when the small font was not registered
char fileBuffer[kMaxFileBytes];

// Reads a whole regular file into fileBuffer; -1 when it is no regular file,
// cannot be read or does not fit. Opened without blocking, so that a FIFO of
// that name cannot hold the program up.
long ReadFontFile(const char* path) {
    int fd = -1;
    std::string error;
    if (!base::files::OpenRegular(path, path, fd, error)) return -1;
    std::size_t size = 0;
    const bool read = base::files::ReadWhole(fd, fileBuffer, size);
    base::files::Close(fd);
    return read && size < kMaxFileBytes ? static_cast<long>(size) : -1;  // a full buffer: too long for a font
}

bool LoadFrom(const char* path, LoadedFont& font) {
    const long size = ReadFontFile(path);
    if (size < 0) return false;
    const auto n = static_cast<std::size_t>(size);
    const hershey::ParseTarget target{font.glyphs, kMaxFileGlyphs, font.pairs, kMaxFilePairs};
    const hershey::ParseResult r = hershey::Parse(fileBuffer, n, target);
    if (!r.ok) return false;
    font.view = hershey::FontView{font.glyphs, r.glyphCount, font.pairs, r.capTop, r.baseline};
    // A font without the letters of a text would draw it with holes or not
    // at all: it counts as missing, and the 8x8 font stands in.
    return hershey::CoversPrintable(font.view);
}

// Looks for the file first in the graphics file directory, then in the
// current directory; once per initgraph.
bool Load(LoadedFont& font, const char* name) {
    if (font.tried) return font.ok;
    font.tried = true;
    font.ok = false;
    if (!g.graphicsDir.empty()) {
        char path[4096];
        const bool slash = g.graphicsDir.back() == '/';
        const int len = std::snprintf(path, sizeof path, "%s%s%s", g.graphicsDir.c_str(), slash ? "" : "/", name);
        if (len > 0 && static_cast<std::size_t>(len) < sizeof path) font.ok = LoadFrom(path, font);
    }
    if (!font.ok) font.ok = LoadFrom(name, font);
    if (!font.ok) g.result = kGrFontNotFound;
    return font.ok;
}

struct TextFont {
    const hershey::FontView* stroked;  // nullptr: the bitmap font
    int num;                           // stroked: pixels per unit = num / den
    int den;
    int bitmapSize;                    // bitmap: pixels per font pixel
};

TextFont Effective() {
    const int size = g.charSize;
    if (g.font == kTriplexFont) {
        if (Load(triplexFont, kTriplexFile))
            return {&triplexFont.view, size * kTriplexScaleNum, kTriplexScaleDen, 0};
        return {nullptr, 0, 1, 1};  // not loadable: the 8x8 font at size 1
    }
    if (g.font == kSmallFont) {
        if (g.smallFontRegistered) return {&fontdata::kSmallFont, size * kSmallScaleNum, kSmallScaleDen, 0};
        if (Load(smallFileFont, kSmallFile))
            return {&smallFileFont.view, size * kSmallScaleNum, kSmallScaleDen, 0};
        return {nullptr, 0, 1, 1};
    }
    return {nullptr, 0, 1, size};
}

// a / b to the nearest whole number, halves upwards (b > 0).
inline int RoundDiv(long long a, int b) { return static_cast<int>(base::DivRoundHalfUp(a, b)); }

int StrokedUnits(const hershey::FontView& font, std::string_view text) {
    int units = 0;
    for (char c : text) units += hershey::Advance(font, static_cast<unsigned char>(c));
    return units;
}

int Width(const TextFont& f, std::string_view text) {
    if (!f.stroked) return CharacterCount(text) * 8 * f.bitmapSize;
    return RoundDiv(static_cast<long long>(StrokedUnits(*f.stroked, text)) * f.num, f.den);
}

// Capital height in pixel steps (stroked: cap line to base line).
int CapSteps(const TextFont& f) {
    return RoundDiv(static_cast<long long>(f.stroked->baseline - f.stroked->capTop) * f.num, f.den);
}

int Height(const TextFont& f) {
    if (!f.stroked) return 8 * f.bitmapSize;
    return CapSteps(f) + 1;
}

void DrawBitmap(int x0, int y0, int size, std::string_view text) {
    const std::uint8_t color = static_cast<std::uint8_t>(g.color);
    const int cell = 8 * size;
    int cx = x0 - cell;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::uint8_t* glyph = NextGlyph(text, pos);
        cx += cell;
        if (cx > g.cx2 || cx + cell - 1 < g.cx1 || y0 > g.cy2 || y0 + cell - 1 < g.cy1) continue;
        // The cell, clipped, is marked once; its pixels go through Put.
        MarkRows(std::max(y0, g.cy1), std::min(y0 + cell - 1, g.cy2), std::max(cx, g.cx1), std::min(cx + cell - 1, g.cx2));
        for (int r = 0; r < 8; ++r) {
            const std::uint8_t bits = glyph[r];
            if (!bits) continue;
            for (int c = 0; c < 8; ++c) {
                if (!((bits >> (7 - c)) & 1)) continue;
                const int px = cx + c * size;
                const int py = y0 + r * size;
                for (int dy = 0; dy < size; ++dy)
                    for (int dx = 0; dx < size; ++dx) Put(px + dx, py + dy, color);
            }
        }
    }
}

void DrawStroked(const TextFont& f, int x0, int y0, std::string_view text) {
    const std::uint8_t color = static_cast<std::uint8_t>(g.color);
    const hershey::FontView& font = *f.stroked;
    int pen = 0;  // units from the text's left edge to the current glyph's origin
    for (char ch : text) {
        const hershey::Glyph* glyph = hershey::Find(font, static_cast<unsigned char>(ch));
        if (!glyph) continue;
        bool down = false;
        int lastX = 0;
        int lastY = 0;
        for (int k = 0; k < glyph->count; ++k) {
            const std::int8_t* p = font.pairs + 2 * (glyph->first + k);
            if (p[0] == hershey::kPenUp) {
                down = false;
                continue;
            }
            const int x = x0 + RoundDiv(static_cast<long long>(pen + p[0] - glyph->left) * f.num, f.den);
            const int y = y0 + RoundDiv(static_cast<long long>(p[1] - font.capTop) * f.num, f.den);
            if (down) {
                DrawLine(lastX, lastY, x, y, color, 0xFFFF, false);
            } else {
                // A stroke of one point still shows as a dot.
                const bool single = k + 1 >= glyph->count || font.pairs[2 * (glyph->first + k + 1)] == hershey::kPenUp;
                if (single) Plot(x, y, color);
            }
            down = true;
            lastX = x;
            lastY = y;
        }
        pen += glyph->right - glyph->left;
    }
}

}  // namespace

void ResetLoadedFonts() {
    triplexFont.tried = false;
    triplexFont.ok = false;
    smallFileFont.tried = false;
    smallFileFont.ok = false;
}

}  // namespace detail

using detail::g;

void settextstyle(int font, int direction, int size) {
    detail::RequireActive();
    if (font < kDefaultFont || font > kSmallFont) {
        g.result = kGrInvalidFontNum;
        return;
    }
    if (direction < 0 || direction > 1) {
        g.result = kGrError;
        return;
    }
    g.font = font;
    g.direction = direction;  // recorded; every text is drawn horizontally
    g.charSize = size < 1 ? 1 : size > detail::kMaxCharSize ? detail::kMaxCharSize : size;
    if (font != kDefaultFont) (void)detail::Effective();  // first use: load the font file (graphresult tells)
}

void setcharset(Charset charset) { detail::charset = charset; }

Charset getcharset() { return detail::charset; }

void settextjustify(int horiz, int vert) {
    detail::RequireActive();
    if (horiz < kLeftText || horiz > kRightText || vert < kBottomText || vert > kTopText) {
        g.result = kGrError;
        return;
    }
    g.horizJustify = horiz;
    g.vertJustify = vert;
}

int textwidth(std::string_view text) { return detail::Width(detail::Effective(), text); }

int textheight(std::string_view) { return detail::Height(detail::Effective()); }

void outtextxy(int x, int y, std::string_view text) {
    detail::RequireActive();
    const detail::TextFont f = detail::Effective();
    const int w = detail::Width(f, text);
    int x0 = x + g.vx1;
    if (g.horizJustify == kCenterText) x0 -= w / 2;
    else if (g.horizJustify == kRightText) x0 -= w;
    int y0 = y + g.vy1;
    if (!f.stroked) {
        const int h = 8 * f.bitmapSize;
        if (g.vertJustify == kCenterVertText) y0 -= h / 2;
        else if (g.vertJustify == kBottomText) y0 -= h - 1;
        detail::DrawBitmap(x0, y0, f.bitmapSize, text);
        return;
    }
    const int cap = detail::CapSteps(f);
    if (g.vertJustify == kCenterVertText) y0 -= cap / 2;
    else if (g.vertJustify == kBottomText) y0 -= cap;
    detail::DrawStroked(f, x0, y0, text);
}

}  // namespace gfx
