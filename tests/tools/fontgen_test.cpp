// The font sources: the .jhf parser (wrapped records, pen-up, cap height,
// malformed input), the generator's PSF handling (PSF2, Unicode table,
// fallback box) and the accented capitals it makes for the second table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/fontdata.hpp"
#include "gfx/hershey.hpp"

namespace {

namespace fs = std::filesystem;
using gfx::hershey::Glyph;
using gfx::hershey::Parse;
using gfx::hershey::ParseTarget;

struct Storage {
    Glyph glyphs[8];
    std::int8_t pairs[2 * 64];
    ParseTarget Target() { return {glyphs, 8, pairs, 64}; }
};

TEST(Hershey, ParsesRecordsWrappedOverLines) {
    // space: margins only; '!': a stroke, pen up, a dot-like stroke; wrapped after 4 pairs
    const std::string text =
        " 1234  1JZ\n"
        " 1235  6MWRFRT\n RRY\nRZ\n";
    Storage s;
    const auto r = Parse(text.data(), text.size(), s.Target());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.glyphCount, 2);
    EXPECT_EQ(r.pairCount, 5);
    EXPECT_EQ(s.glyphs[0].left, 'J' - 'R');
    EXPECT_EQ(s.glyphs[0].right, 'Z' - 'R');
    EXPECT_EQ(s.glyphs[0].count, 0);
    EXPECT_EQ(s.glyphs[1].count, 5);
    EXPECT_EQ(s.pairs[2 * 0], 0);        // R F: (0, -12)
    EXPECT_EQ(s.pairs[2 * 0 + 1], -12);
    EXPECT_EQ(s.pairs[2 * 2], gfx::hershey::kPenUp);
    EXPECT_EQ(s.pairs[2 * 3], 0);        // R Y: (0, 7)
    EXPECT_EQ(s.pairs[2 * 3 + 1], 7);
}

TEST(Hershey, RefusesMalformedInput) {
    Storage s;
    for (const std::string& text : {std::string("this is not a font\n"), std::string(" 1234  3JZRF\n"),
                                   std::string(""), std::string(" 12x4  1JZ\n")}) {
        const auto r = Parse(text.data(), text.size(), s.Target());
        EXPECT_FALSE(r.ok) << text;
        EXPECT_NE(r.error, nullptr);
    }
    // too many glyphs for the storage
    std::string many;
    for (int i = 0; i < 9; ++i) many += " 1234  1JZ\n";
    EXPECT_FALSE(Parse(many.data(), many.size(), s.Target()).ok);
}

TEST(Hershey, BuiltInSmallFontIsRomanSimplex) {
    const auto& f = gfx::fontdata::kSmallFont;
    EXPECT_EQ(f.glyphCount, 96);
    EXPECT_EQ(f.capTop, -12);
    EXPECT_EQ(f.baseline, 9);
    EXPECT_GT(gfx::hershey::Advance(f, 'W'), gfx::hershey::Advance(f, 'i'));
    EXPECT_EQ(gfx::hershey::Find(f, 200), gfx::hershey::Find(f, '?'));  // outside the font: '?'
}

// Runs the generator on a PSF2 font of three glyphs and reads back what it wrote.
TEST(Fontgen, PicksGlyphsThroughThePsf2UnicodeTableAndBoxesTheRest) {
    char pattern[] = "/tmp/gfx-fontgen-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    {
        std::ofstream psf(dir / "tiny.psf", std::ios::binary);
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) psf.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        u32(0x864AB572u);  // magic
        u32(0);            // version
        u32(32);           // header size
        u32(1);            // flags: has a Unicode table
        u32(3);            // glyphs
        u32(8);            // bytes per glyph
        u32(8);            // height
        u32(8);            // width
        const unsigned char glyphs[3][8] = {{0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x00},   // A
                                            {0x18, 0x3C, 0x5A, 0x18, 0x18, 0x18, 0x18, 0x00},   // up arrow
                                            {0, 0, 0, 0, 0, 0, 0, 0}};                          // space
        psf.write(reinterpret_cast<const char*>(glyphs), sizeof glyphs);
        psf << "A" << '\xFF' << "\xE2\x86\x91" << '\xFF' << " " << '\xFE' << "AB" << '\xFF';
    }
    const std::string cmd = std::string(FAULTBLOCK_FONTGEN) + " --psf " + (dir / "tiny.psf").string() + " --jhf " +
                            FAULTBLOCK_DEFAULT_GRAPHICS_DIR "/rowmans.jhf --out-dir " + dir.string() + " 2>" +
                            (dir / "err.txt").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dir / "bitmap_font.cpp");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string out = ss.str();
    EXPECT_NE(out.find("{0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x00},  // 65 U+0041"), std::string::npos);
    EXPECT_NE(out.find("{0x18, 0x3C, 0x5A, 0x18, 0x18, 0x18, 0x18, 0x00},  // 24 U+2191"), std::string::npos);
    EXPECT_NE(out.find("{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 32 U+0020"), std::string::npos);
    EXPECT_NE(out.find("{0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00},  // 66 U+0042 not in the font"),
              std::string::npos);  // "AB" came only as a sequence: not a glyph of B
    EXPECT_NE(out.find("// 0 U+0000 NUL, blank"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "small_font.cpp"));
    // a font that is not PSF is an error
    { std::ofstream(dir / "bad.psf") << "nothing"; }
    const std::string bad = std::string(FAULTBLOCK_FONTGEN) + " --psf " + (dir / "bad.psf").string() + " --jhf " +
                            FAULTBLOCK_DEFAULT_GRAPHICS_DIR "/rowmans.jhf --out-dir " + dir.string() + " 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// The built second table's glyph of a code point, or nullptr.
const std::uint8_t* UnicodeRows(char32_t u) {
    for (int i = 0; i < gfx::fontdata::kUnicodeGlyphCount; ++i) {
        if (gfx::fontdata::kUnicodeGlyphs[i].code == u) return gfx::fontdata::kUnicodeGlyphs[i].rows;
    }
    return nullptr;
}

// First and last lit row; -1 for a blank glyph.
void Lit(const std::uint8_t* rows, int& top, int& bottom) {
    top = bottom = -1;
    for (int r = 0; r < 8; ++r) {
        if (!rows[r]) continue;
        if (top < 0) top = r;
        bottom = r;
    }
}

// Every accented capital of the four languages (and the rest of Latin-1's)
// reads as a capital: its body is the plain capital's rows, at most one left
// out, on the same baseline, with a mark besides; it is neither its small
// letter nor any other glyph of the table. The ligature OE: as tall as O, less
// one row at most, on O's baseline.
TEST(Fontgen, AccentedCapitalsAreCapitalsWithTheirMark) {
    struct Case {
        char32_t accented, plain, small;
        bool below;  // the cedilla
    };
    const std::vector<Case> cases = {
        {U'À', 'A', U'à', false}, {U'Á', 'A', U'á', false}, {U'Â', 'A', U'â', false}, {U'Ã', 'A', U'ã', false},
        {U'Ä', 'A', U'ä', false}, {U'Ç', 'C', U'ç', true},  {U'È', 'E', U'è', false}, {U'É', 'E', U'é', false},
        {U'Ê', 'E', U'ê', false}, {U'Ë', 'E', U'ë', false}, {U'Ì', 'I', U'ì', false}, {U'Í', 'I', U'í', false},
        {U'Î', 'I', U'î', false}, {U'Ï', 'I', U'ï', false}, {U'Ñ', 'N', U'ñ', false}, {U'Ò', 'O', U'ò', false},
        {U'Ó', 'O', U'ó', false}, {U'Ô', 'O', U'ô', false}, {U'Õ', 'O', U'õ', false}, {U'Ö', 'O', U'ö', false},
        {U'Ù', 'U', U'ù', false}, {U'Ú', 'U', U'ú', false}, {U'Û', 'U', U'û', false}, {U'Ü', 'U', U'ü', false},
        {U'Ý', 'Y', U'ý', false}, {U'Ÿ', 'Y', U'ÿ', false}, {U'Œ', 0, U'œ', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.accented));
        const std::uint8_t* glyph = UnicodeRows(c.accented);
        const std::uint8_t* plain = UnicodeRows(c.plain ? c.plain : U'O');
        ASSERT_NE(glyph, nullptr);
        ASSERT_NE(plain, nullptr);
        int top = 0, bottom = 0, capTop = 0, capBottom = 0;
        Lit(glyph, top, bottom);
        Lit(plain, capTop, capBottom);
        const int capHeight = capBottom - capTop + 1;
        if (!c.plain) {  // the ligature: its own drawing
            EXPECT_EQ(bottom, capBottom);
            EXPECT_GE(bottom - top + 1, capHeight - 1);
        } else {
            // the body: the rows down to the baseline that are the capital's, one of them left out at most
            const int last = c.below ? capBottom : bottom;
            EXPECT_EQ(last, capBottom);
            int body = 0, skipped = 0;
            for (int r = last, cr = capBottom; r >= 0 && cr >= capTop;) {
                if (glyph[r] == plain[cr]) {
                    ++body, --r, --cr;
                } else if (skipped == 0) {
                    ++skipped, --cr;
                } else {
                    break;
                }
            }
            EXPECT_GE(body, capHeight - 1);
            // and a mark outside the body: above it, or below the baseline
            const int markRow = c.below ? capBottom + 1 : last - body;
            ASSERT_GE(markRow, 0);
            ASSERT_LT(markRow, 8);
            EXPECT_NE(glyph[markRow], 0);
        }
        // not the small letter nor another glyph (the table repeats others on purpose)
        for (int i = 0; i < gfx::fontdata::kUnicodeGlyphCount; ++i) {
            const auto& other = gfx::fontdata::kUnicodeGlyphs[i];
            if (other.code == c.accented) continue;
            EXPECT_NE(std::memcmp(other.rows, glyph, 8), 0) << "same as U+" << std::hex << static_cast<unsigned>(other.code);
        }
        const std::uint8_t* small = UnicodeRows(c.small);
        ASSERT_NE(small, nullptr);
        EXPECT_NE(std::memcmp(small, glyph, 8), 0);
    }
}

}  // namespace
