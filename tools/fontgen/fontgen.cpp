// faultblock_fontgen: builds the fonts of the graphics layer into C++ sources.
//
//   faultblock_fontgen --psf CONSOLEFONT.psf[.gz] --jhf rowmans.jhf --out-dir DIR
//
// writes DIR/bitmap_font.cpp (the 8x8 code page 437 font, taken from a PSF
// console font through its Unicode table) and DIR/small_font.cpp (the small
// stroked font, parsed from a Hershey .jhf file). Both define what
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

#include "gfx/hershey.hpp"

namespace {

// Code page 437 to Unicode. 0 is NUL (drawn blank), 1..31 and 127 the
// graphic characters of the PC's display, 255 the no-break space.
constexpr char32_t kCp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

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
        const char32_t u = kCp437[c];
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
    WriteFile(outDir + "/small_font.cpp", SmallFontSource(jhfPath));
    return 0;
}
