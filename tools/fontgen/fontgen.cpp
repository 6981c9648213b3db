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

// Every code point of the second table that the console font has a glyph
// for (a blank one only for the spaces), sorted; what it lacks is left out,
// and the program draws the box for it.
std::string UnicodeSource(const std::vector<unsigned char>& data, const Psf& psf, const std::string& path) {
    std::map<char32_t, const unsigned char*> glyphs;
    const auto take = [&](char32_t u) {
        auto it = psf.glyphOf.find(u);
        if (it == psf.glyphOf.end() && Alternative(u)) it = psf.glyphOf.find(Alternative(u));
        if (it == psf.glyphOf.end()) return;
        const unsigned char* rows = &data[psf.glyphOffset + static_cast<std::size_t>(it->second) * 8];
        bool blank = true;
        for (int r = 0; r < 8; ++r) blank = blank && rows[r] == 0;
        if (blank && u != 0x20 && u != 0xA0) return;
        glyphs.emplace(u, rows);
    };
    for (int c = 1; c < 256; ++c) take(kToUnicode[static_cast<std::size_t>(c)]);
    for (const auto& [u, glyph] : psf.glyphOf) {
        if (InSecondTable(u)) take(u);
    }
    std::ostringstream s;
    s << "// Generated by faultblock_fontgen from " << path << ": do not edit.\n"
      << "// The glyphs of Debian's console font (console-setup-linux) by code point,\n"
      << "// for texts in UTF-8; console fonts are public domain.\n"
      << "#include \"gfx/fontdata.hpp\"\n\nnamespace gfx::fontdata {\n\n"
      << "extern const UnicodeGlyph kUnicodeGlyphs[] = {\n";
    for (const auto& [u, rows] : glyphs) {
        char label[16];
        std::snprintf(label, sizeof label, "0x%04X", static_cast<unsigned>(u));
        s << "    {" << label << ", {";
        for (int r = 0; r < 8; ++r) s << (r ? ", " : "") << Hex(rows[r]);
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
