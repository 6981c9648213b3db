// faultblock_fontgen: builds the fonts of the graphics layer into C++ sources.
//
//   faultblock_fontgen --psf CONSOLEFONT.psf[.gz] --jhf rowmans.jhf --out-dir DIR
//
// writes DIR/bitmap_font.cpp (the 8x8 code page 437 font, taken from a PSF
// console font through its Unicode table), DIR/unicode_font.cpp (the same
// font's second table, by code point, for the translations' UTF-8 texts) and
// DIR/small_font.cpp (the small stroked font, parsed from a Hershey .jhf file). Both define what
// src/gfx/fontdata.hpp declares. Exits 1 with a message on any failure.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "gfx/hershey.hpp"

namespace {

using base::cp437::kToUnicode;

// Second choices for characters that fonts often list under another code point.
char32_t Alternative(char32_t u) {
    switch (u) {
        case 0x00DF: return 0x03B2;  // sharp s / beta
        case 0x00B5: return 0x03BC;  // micro / mu
        case 0x03A9: return 0x2126;  // omega / ohm
        case 0x03A3: return 0x2211;  // sigma / n-ary sum
        case 0x03B5: return 0x2208;  // epsilon / element of
        case 0x03C6: return 0x03D5;  // phi variants
        case 0x2219: return 0x00B7;  // bullet operator / middle dot
        case 0x00B7: return 0x2219;
        case 0x2022: return 0x2219;  // bullet
        case 0x25AC: return 0x2586;  // black rectangle
        case 0x25BA: return 0x25B6;  // black right-pointing pointer / triangle
        case 0x25C4: return 0x25C0;  // black left-pointing pointer / triangle
        case 0x00A0: return 0x0020;  // no-break space shows as a space
        default: return 0;
    }
}

// Drawn for a character the console font lacks: a box, never a blank.
constexpr std::uint8_t kFallback[8] = {0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "faultblock_fontgen: %s\n", message.c_str());
    std::exit(1);
}

std::vector<unsigned char> ReadGz(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) Fail("cannot open " + path);
    std::vector<unsigned char> data;
    unsigned char buffer[65536];
    for (;;) {
        const int n = gzread(f, buffer, sizeof buffer);
        if (n < 0) {
            gzclose(f);
            Fail("cannot read " + path);
        }
        if (n == 0) break;
        data.insert(data.end(), buffer, buffer + n);
    }
    gzclose(f);
    return data;
}

struct Psf {
    int glyphCount = 0;
    int height = 0;
    int bytesPerGlyph = 0;
    std::size_t glyphOffset = 0;
    std::map<char32_t, int> glyphOf;  // code point -> first glyph that lists it
};

void Add(Psf& psf, char32_t u, int glyph) {
    psf.glyphOf.emplace(u, glyph);  // keeps the first glyph listed for u
}

Psf ParsePsf(const std::vector<unsigned char>& d, const std::string& path) {
    Psf psf;
    auto u32 = [&](std::size_t at) {
        if (at + 4 > d.size()) Fail(path + ": truncated header");
        return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
               static_cast<std::uint32_t>(d[at + 2]) << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
    };
    std::size_t table = 0;
    bool psf2 = false;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {  // PSF1
        const int mode = d[2];
        psf.height = d[3];
        psf.bytesPerGlyph = psf.height;
        psf.glyphCount = (mode & 0x01) ? 512 : 256;
        psf.glyphOffset = 4;
        if (!(mode & 0x02)) Fail(path + ": the font has no Unicode table");
        table = psf.glyphOffset + static_cast<std::size_t>(psf.glyphCount) * psf.bytesPerGlyph;
        // PSF1 glyphs are always 8 pixels wide.
    } else if (d.size() >= 32 && u32(0) == 0x864AB572u) {  // PSF2
        psf2 = true;
        const std::uint32_t headerSize = u32(8);
        const std::uint32_t flags = u32(12);
        psf.glyphCount = static_cast<int>(u32(16));
        psf.bytesPerGlyph = static_cast<int>(u32(20));
        psf.height = static_cast<int>(u32(24));
        const std::uint32_t width = u32(28);
        if (width != 8) Fail(path + ": glyphs are not 8 pixels wide");
        if (!(flags & 0x01)) Fail(path + ": the font has no Unicode table");
        psf.glyphOffset = headerSize;
        table = psf.glyphOffset + static_cast<std::size_t>(psf.glyphCount) * psf.bytesPerGlyph;
    } else {
        Fail(path + ": not a PSF font");
    }
    if (psf.height != 8 || psf.bytesPerGlyph != 8) Fail(path + ": not an 8x8 font");
    if (table > d.size()) Fail(path + ": truncated glyph data");

    std::size_t at = table;
    for (int glyph = 0; glyph < psf.glyphCount && at < d.size(); ++glyph) {
        bool inSequence = false;  // entries after a sequence marker are combining sequences: skipped
        if (!psf2) {
            while (at + 2 <= d.size()) {
                const unsigned v = d[at] | d[at + 1] << 8;
                at += 2;
                if (v == 0xFFFF) break;
                if (v == 0xFFFE) {
                    inSequence = true;
                    continue;
                }
                if (!inSequence) Add(psf, v, glyph);
            }
        } else {
            while (at < d.size()) {
                const unsigned char b = d[at];
                if (b == 0xFF) {
                    ++at;
                    break;
                }
                if (b == 0xFE) {
                    inSequence = true;
                    ++at;
                    continue;
                }
                // One UTF-8 character.
                int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
                char32_t u = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
                ++at;
                for (int i = 0; i < extra && at < d.size(); ++i, ++at) u = (u << 6) | (d[at] & 0x3F);
                if (!inSequence) Add(psf, u, glyph);
            }
        }
    }
    return psf;
}

std::string Hex(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", v);
    return buf;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) Fail("cannot write " + path);
}

std::string BitmapSource(const std::vector<unsigned char>& data, const Psf& psf, const std::string& path) {
    std::ostringstream s;
    s << "// Generated by faultblock_fontgen from " << path << ": do not edit.\n"
      << "// Code page 437 glyphs of Debian's console font (console-setup-linux),\n"
      << "// picked through the font's Unicode table; console fonts are public domain.\n"
      << "#include \"gfx/fontdata.hpp\"\n\nnamespace gfx::fontdata {\n\n"
      << "extern const std::uint8_t kBitmapFont[256][8] = {\n";
    std::vector<int> fallback;
    for (int c = 0; c < 256; ++c) {
        std::uint8_t rows[8] = {};
        const char32_t u = kToUnicode[static_cast<std::size_t>(c)];
        const char* how = "";
        if (c == 0) {
            how = "NUL, blank";
        } else {
            auto it = psf.glyphOf.find(u);
            if (it == psf.glyphOf.end() && Alternative(u)) it = psf.glyphOf.find(Alternative(u));
            if (it != psf.glyphOf.end()) {
                std::memcpy(rows, &data[psf.glyphOffset + static_cast<std::size_t>(it->second) * 8], 8);
                bool blank = true;
                for (std::uint8_t r : rows) blank = blank && r == 0;
                const bool mayBeBlank = (u == 0x20 || u == 0xA0);
                if (blank && !mayBeBlank) {
                    std::memcpy(rows, kFallback, 8);
                    fallback.push_back(c);
                    how = "blank in the font: fallback box";
                }
            } else {
                std::memcpy(rows, kFallback, 8);
                fallback.push_back(c);
                how = "not in the font: fallback box";
            }
        }
        char label[64];
        std::snprintf(label, sizeof label, "U+%04X", static_cast<unsigned>(u));
        s << "    {";
        for (int r = 0; r < 8; ++r) s << (r ? ", " : "") << Hex(rows[r]);
        s << "},  // " << c << " " << label << (*how ? " " : "") << how << "\n";
    }
    s << "};\n\nextern const int kBitmapFallbackCount = " << fallback.size() << ";\n"
      << "extern const std::uint8_t kBitmapFallbackCodes[256] = {";
    for (std::size_t i = 0; i < fallback.size(); ++i) s << (i ? ", " : "") << fallback[i];
    s << "};\n\n}  // namespace gfx::fontdata\n";
    if (!fallback.empty()) {
        std::string list;
        for (int c : fallback) list += " " + std::to_string(c);
        std::fprintf(stderr, "faultblock_fontgen: %zu code page 437 characters have no glyph in %s and get a box:%s\n",
                     fallback.size(), path.c_str(), list.c_str());
    }
    return s.str();
}

// The code points of the second table besides code page 437's: the Latin
// letters of Latin-1 and Latin Extended-A, the euro sign, dashes and quotes.
bool InSecondTable(char32_t u) {
    if (u >= 0x00A0 && u <= 0x017F) return true;
    switch (u) {
        case 0x20AC: case 0x2013: case 0x2014: case 0x2018: case 0x2019: case 0x201A:
        case 0x201C: case 0x201D: case 0x201E: case 0x2039: case 0x203A:
            return true;
        default:
            return false;
    }
}

using Rows = std::array<std::uint8_t, 8>;

// The marks of the accented capitals: above the letter, or the cedilla below.
enum class Mark { grave, acute, circumflex, tilde, diaeresis, cedilla };

struct AccentedCapital {
    char32_t code;
    char32_t plain;
    Mark mark;
};

// The console font draws these capitals at small-letter height (some even as
// the small letter): the second table gets its own, made from the plain
// capital's glyph of the same font with the mark drawn above (below for the
// cedilla). Latin-1's accented capitals and Y with diaeresis.
constexpr AccentedCapital kAccentedCapitals[] = {
    {0x00C0, 'A', Mark::grave},     {0x00C1, 'A', Mark::acute},     {0x00C2, 'A', Mark::circumflex},
    {0x00C3, 'A', Mark::tilde},     {0x00C4, 'A', Mark::diaeresis}, {0x00C7, 'C', Mark::cedilla},
    {0x00C8, 'E', Mark::grave},     {0x00C9, 'E', Mark::acute},     {0x00CA, 'E', Mark::circumflex},
    {0x00CB, 'E', Mark::diaeresis}, {0x00CC, 'I', Mark::grave},     {0x00CD, 'I', Mark::acute},
    {0x00CE, 'I', Mark::circumflex}, {0x00CF, 'I', Mark::diaeresis}, {0x00D1, 'N', Mark::tilde},
    {0x00D2, 'O', Mark::grave},     {0x00D3, 'O', Mark::acute},     {0x00D4, 'O', Mark::circumflex},
    {0x00D5, 'O', Mark::tilde},     {0x00D6, 'O', Mark::diaeresis}, {0x00D9, 'U', Mark::grave},
    {0x00DA, 'U', Mark::acute},     {0x00DB, 'U', Mark::circumflex}, {0x00DC, 'U', Mark::diaeresis},
    {0x00DD, 'Y', Mark::acute},     {0x0178, 'Y', Mark::diaeresis},
};

// The lit rows of a glyph: first and last, -1 when it is blank.
void LitRows(const Rows& rows, int& top, int& bottom) {
    top = bottom = -1;
    for (int r = 0; r < 8; ++r) {
        if (!rows[r]) continue;
        if (top < 0) top = r;
        bottom = r;
    }
}

// The row of the capital that can go with the least loss when the body has
// to be a row shorter: one equal to a neighbour, else one whose pixels a
// neighbour all has, else the one nearest to a neighbour; the nearest to the
// middle among equals, the lower on a tie.
int RowToDrop(const Rows& rows, int top, int bottom) {
    const auto neighbourCost = [&](int r) {
        int best = 99;
        for (int n : {r - 1, r + 1}) {
            if (n < top || n > bottom) continue;
            const std::uint8_t a = rows[r], b = rows[n];
            const int cost = a == b ? 0 : (a & ~b) == 0 ? 1 : 2 + __builtin_popcount(static_cast<unsigned>(a ^ b));
            best = cost < best ? cost : best;
        }
        return best;
    };
    int drop = -1, dropCost = 0, dropDistance = 0;
    for (int r = top; r <= bottom; ++r) {
        const int cost = neighbourCost(r);
        const int distance = std::abs(2 * r - (top + bottom));
        if (drop < 0 || cost < dropCost || (cost == dropCost && distance <= dropDistance)) {
            drop = r;
            dropCost = cost;
            dropDistance = distance;
        }
    }
    return drop;
}

// The mark's row, centred on the capital's lit columns (col 0 is bit 7):
// grave and acute a stroke left and right of the middle, the circumflex its
// two legs, the tilde a bar over the letter, the diaeresis two dots where the
// capital's top row leaves room (on it when it leaves none).
std::uint8_t MarkRow(Mark mark, const Rows& capital, std::uint8_t topRow) {
    std::uint8_t all = 0;
    for (std::uint8_t r : capital) all |= r;
    int left = 0, right = 7;
    while (left < 7 && !(all & (0x80 >> left))) ++left;
    while (right > 0 && !(all & (0x80 >> right))) --right;
    const int l = (left + right) / 2, r = (left + right + 1) / 2;  // the middle columns, one for an odd width
    const auto bit = [](int col) { return col >= 0 && col < 8 ? static_cast<std::uint8_t>(0x80 >> col) : 0; };
    std::uint8_t row = 0;
    switch (mark) {
        case Mark::grave: row = bit(l - 2) | bit(l - 1); break;
        case Mark::acute: row = bit(r + 1) | bit(r + 2); break;
        case Mark::circumflex: row = bit(l - 2) | bit(l - 1) | bit(r + 1) | bit(r + 2); break;
        case Mark::tilde:
            for (int c = left; c <= right; ++c) row |= bit(c);
            break;
        case Mark::diaeresis: {
            // beside the top when a stroke would meet a dot on it; on a solid top, on it
            const bool openTop = !(topRow & (bit(l) | bit(r)));
            int k = 1;
            for (int tryK = openTop ? 3 : 2; tryK >= 1; --tryK) {
                if (l - tryK >= 0 && !(topRow & (bit(l - tryK) | bit(r + tryK)))) k = tryK;
            }
            row = bit(l - k) | bit(r + k);
            break;
        }
        case Mark::cedilla: row = bit(l - 1) | bit(l); break;
    }
    return static_cast<std::uint8_t>(row);
}

// An accented capital from the plain capital: the mark on the row above the
// letter, the letter a row shorter when it starts on the top row; the
// cedilla on the row below the baseline. Fails when there is no room.
Rows AccentedFrom(const Rows& capital, Mark mark, char32_t code) {
    int top = 0, bottom = 0;
    LitRows(capital, top, bottom);
    if (top < 0) Fail("the plain capital of U+" + std::to_string(static_cast<unsigned long>(code)) + " (decimal) is blank");
    Rows out{};
    if (mark == Mark::cedilla) {
        if (bottom >= 7) Fail("no room for a cedilla below the capital");
        out = capital;
        out[static_cast<std::size_t>(bottom + 1)] = MarkRow(mark, capital, 0);
        return out;
    }
    const int drop = top > 0 ? -1 : RowToDrop(capital, top, bottom);
    int to = bottom;
    for (int r = bottom; r >= top; --r) {
        if (r == drop) continue;
        out[static_cast<std::size_t>(to--)] = capital[static_cast<std::size_t>(r)];
    }
    out[static_cast<std::size_t>(to)] = MarkRow(mark, capital, out[static_cast<std::size_t>(to + 1)]);
    return out;
}

// The glyph moved up or down so that its last lit row is `bottom`.
Rows OnBaseline(const Rows& rows, int bottom) {
    int top = 0, last = 0;
    LitRows(rows, top, last);
    if (top < 0 || top - (last - bottom) < 0) return rows;
    Rows out{};
    for (int r = top; r <= last; ++r) out[static_cast<std::size_t>(r - (last - bottom))] = rows[static_cast<std::size_t>(r)];
    return out;
}

// Every code point of the second table that the console font has a glyph
// for (a blank one only for the spaces), sorted; what it lacks is left out,
// and the program draws the box for it. The accented capitals are made
// from the plain ones (above), and the ligature OE sits on the baseline.
std::string UnicodeSource(const std::vector<unsigned char>& data, const Psf& psf, const std::string& path) {
    std::map<char32_t, Rows> glyphs;
    const auto take = [&](char32_t u) {
        auto it = psf.glyphOf.find(u);
        if (it == psf.glyphOf.end() && Alternative(u)) it = psf.glyphOf.find(Alternative(u));
        if (it == psf.glyphOf.end()) return;
        Rows rows{};
        std::memcpy(rows.data(), &data[psf.glyphOffset + static_cast<std::size_t>(it->second) * 8], 8);
        bool blank = true;
        for (int r = 0; r < 8; ++r) blank = blank && rows[r] == 0;
        if (blank && u != 0x20 && u != 0xA0) return;
        glyphs.emplace(u, rows);
    };
    for (int c = 1; c < 256; ++c) take(kToUnicode[static_cast<std::size_t>(c)]);
    for (const auto& [u, glyph] : psf.glyphOf) {
        if (InSecondTable(u)) take(u);
    }
    for (const AccentedCapital& a : kAccentedCapitals) {
        const auto plain = glyphs.find(a.plain);
        if (plain == glyphs.end()) continue;  // no capital to make it from: the font's own, if any
        glyphs[a.code] = AccentedFrom(plain->second, a.mark, a.code);
    }
    const auto o = glyphs.find('O');
    for (char32_t oe : {char32_t{0x0152}, char32_t{0x0153}}) {
        const auto it = glyphs.find(oe);
        if (it == glyphs.end() || o == glyphs.end()) continue;
        int top = 0, bottom = 0;
        LitRows(o->second, top, bottom);
        it->second = OnBaseline(it->second, bottom);
    }
    std::ostringstream s;
    s << "// Generated by faultblock_fontgen from " << path << ": do not edit.\n"
      << "// The glyphs of Debian's console font (console-setup-linux) by code point,\n"
      << "// for texts in UTF-8, the accented capitals made from the plain ones;\n"
      << "// console fonts are public domain.\n"
      << "#include \"gfx/fontdata.hpp\"\n\nnamespace gfx::fontdata {\n\n"
      << "extern const UnicodeGlyph kUnicodeGlyphs[] = {\n";
    for (const auto& [u, rows] : glyphs) {
        char label[16];
        std::snprintf(label, sizeof label, "0x%04X", static_cast<unsigned>(u));
        s << "    {" << label << ", {";
        for (int r = 0; r < 8; ++r) s << (r ? ", " : "") << Hex(rows[static_cast<std::size_t>(r)]);
        s << "}},\n";
    }
    s << "};\n\nextern const int kUnicodeGlyphCount = " << glyphs.size() << ";\n\n}  // namespace gfx::fontdata\n";
    return s.str();
}

std::string SmallFontSource(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot open " + path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<gfx::hershey::Glyph> glyphs(256);
    std::vector<std::int8_t> pairs(2 * 65536);
    const gfx::hershey::ParseTarget target{glyphs.data(), static_cast<int>(glyphs.size()), pairs.data(), 65536};
    const gfx::hershey::ParseResult r = gfx::hershey::Parse(text.data(), text.size(), target);
    if (!r.ok) Fail(path + ": " + r.error);

    std::ostringstream s;
    s << "// Generated by faultblock_fontgen from " << path << ": do not edit.\n"
      << "//\n"
      << "// The Hershey Fonts were originally created by Dr. A. V. Hershey while\n"
      << "// working at the U. S. National Bureau of Standards.\n"
      << "// The format of the Font data in this distribution was originally created by\n"
      << "// James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821\n"
      << "// (mit-eddie!ci-dandelion!hurt).\n"
      << "#include \"gfx/fontdata.hpp\"\n\nnamespace gfx::fontdata {\nnamespace {\n\n"
      << "const hershey::Glyph kGlyphs[" << r.glyphCount << "] = {\n";
    for (int g = 0; g < r.glyphCount; ++g) {
        const auto& gl = glyphs[g];
        s << "    {" << gl.first << ", " << gl.count << ", " << int(gl.left) << ", " << int(gl.right) << "},  // "
          << (g + gfx::hershey::kFirstChar) << "\n";
    }
    s << "};\n\nconst std::int8_t kPairs[" << (2 * r.pairCount > 0 ? 2 * r.pairCount : 2) << "] = {";
    for (int i = 0; i < 2 * r.pairCount; ++i) s << (i % 16 == 0 ? "\n    " : " ") << int(pairs[i]) << ",";
    if (r.pairCount == 0) s << "0, 0";
    s << "\n};\n\n}  // namespace\n\n"
      << "extern const hershey::FontView kSmallFont = {kGlyphs, " << r.glyphCount << ", kPairs, " << r.capTop << ", "
      << r.baseline << "};\n\n}  // namespace gfx::fontdata\n";
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::string psfPath;
    std::string jhfPath;
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) Fail("usage: faultblock_fontgen --psf FONT --jhf FILE --out-dir DIR");
        if (a == "--psf") psfPath = argv[++i];
        else if (a == "--jhf") jhfPath = argv[++i];
        else if (a == "--out-dir") outDir = argv[++i];
        else Fail("unknown option " + a);
    }
    if (psfPath.empty() || jhfPath.empty() || outDir.empty())
        Fail("usage: faultblock_fontgen --psf FONT --jhf FILE --out-dir DIR");

    const std::vector<unsigned char> data = ReadGz(psfPath);  // gzread also reads uncompressed files
    const Psf psf = ParsePsf(data, psfPath);
    WriteFile(outDir + "/bitmap_font.cpp", BitmapSource(data, psf, psfPath));
    WriteFile(outDir + "/unicode_font.cpp", UnicodeSource(data, psf, psfPath));
    WriteFile(outDir + "/small_font.cpp", SmallFontSource(jhfPath));
    return 0;
}
