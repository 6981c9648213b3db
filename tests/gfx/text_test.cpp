// Text: bitmap-font justification and scaling, the code page 437 glyphs, the
// stroked fonts' scale and the title screen's layout, the triplex font's
// look-up and its fallback.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "gfx/fontdata.hpp"
#include "gfx_fixture.hpp"

namespace {

using gfxtest::BoundsOf;
using gfxtest::CountOf;
using gfxtest::Px;
namespace fs = std::filesystem;

class Text : public gfxtest::Gfx {};

// True when all eight row bytes of a glyph are zero. The argument is unsigned because a plain char
// above 127 may be negative and would index before the table.
bool Blank8(unsigned char c) {
    for (int r = 0; r < 8; ++r)
        if (gfx::fontdata::kBitmapFont[c][r]) return false;
    return true;
}

TEST_F(Text, BitmapJustificationPlacesTheTextBox) {
    // Two full blocks (code 219) make the text box visible pixel for pixel.
    const char* text = "\xDB\xDB";
    struct Case {
        int h, v, x1, y1;
    };
    // The text is 16 x 8 pixels. Centring moves it left by 8 to 92, right justification by 16 to
    // 84. Vertical centring moves it up by 4 to 96, while bottom moves it by only 7 to 93, since
    // row 100 itself belongs to the text.
    const Case cases[] = {
        {gfx::kLeftText, gfx::kTopText, 100, 100},
        {gfx::kCenterText, gfx::kTopText, 92, 100},
        {gfx::kRightText, gfx::kTopText, 84, 100},
        {gfx::kLeftText, gfx::kCenterVertText, 100, 96},
        {gfx::kCenterText, gfx::kCenterVertText, 92, 96},
        {gfx::kRightText, gfx::kCenterVertText, 84, 96},
        {gfx::kLeftText, gfx::kBottomText, 100, 93},
        {gfx::kCenterText, gfx::kBottomText, 92, 93},
        {gfx::kRightText, gfx::kBottomText, 84, 93},
    };
    for (const Case& c : cases) {
        Blank();
        gfx::settextjustify(c.h, c.v);
        gfx::outtextxy(100, 100, text);
        const auto b = BoundsOf(15);
        EXPECT_EQ(b.x1, c.x1) << c.h << "," << c.v;
        EXPECT_EQ(b.y1, c.y1) << c.h << "," << c.v;
        EXPECT_EQ(b.Width(), 16);
        EXPECT_EQ(b.Height(), 8);
        // 16 x 8 = 128: the two blocks meet without a gap and no pixel is missing.
        EXPECT_EQ(b.count, 128);
    }
    // right: the text ends at x - 1; bottom: its last row is y
    Blank();
    gfx::settextjustify(gfx::kRightText, gfx::kBottomText);
    gfx::outtextxy(100, 100, text);
    EXPECT_EQ(BoundsOf(15).x2, 99);
    EXPECT_EQ(BoundsOf(15).y2, 100);
}

TEST_F(Text, BitmapTextIsViewportRelativeAndClipped) {
    gfx::setviewport(5, 35, 635, 438, true);
    gfx::settextjustify(gfx::kLeftText, gfx::kCenterVertText);
    // On the screen the block would cover rows 31 to 38. The viewport starts at row 35, so four
    // rows of eight pixels are left.
    gfx::outtextxy(0, 0, "\xDB");  // centred on row 0 of the viewport: half of it is cut off
    const auto b = BoundsOf(15);
    EXPECT_EQ(b.x1, 5);
    EXPECT_EQ(b.y1, 35);
    EXPECT_EQ(b.y2, 38);
    EXPECT_EQ(b.count, 32);
}

TEST_F(Text, BitmapSizeScalesEachPixel) {
    gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 3);
    // Two characters of 8 pixels at size 3 are 48 wide.
    EXPECT_EQ(gfx::textwidth("AB"), 48);
    EXPECT_EQ(gfx::textheight("AB"), 24);
    gfx::outtextxy(10, 10, "\xDB");
    const auto b = BoundsOf(15);
    EXPECT_EQ(b.x1, 10);
    EXPECT_EQ(b.Width(), 24);
    EXPECT_EQ(b.Height(), 24);
    Blank();
    gfx::outtextxy(10, 10, "A");
    gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
    gfx::setcolor(4);
    gfx::outtextxy(100, 10, "A");
    // Each set bit becomes a 3 x 3 square at size 3. The two letters have different colours and
    // places, so they can be counted in one frame.
    EXPECT_EQ(CountOf(15), 9 * CountOf(4));
}

TEST_F(Text, TextIsDrawnInTheCurrentColourOverWhatIsThere) {
    gfx::setfillstyle(gfx::kSolidFill, 1);
    // The bar covers columns 0 to 100 and rows 0 to 20, and the glyph lies wholly inside it. Each
    // pixel is therefore either still 1 or now 14, and the sum stays at 2121.
    gfx::bar(0, 0, 100, 20);
    gfx::setcolor(14);
    gfx::outtextxy(2, 2, "A");
    EXPECT_GT(CountOf(14), 0);
    EXPECT_EQ(CountOf(1) + CountOf(14), 101 * 21);  // the glyph's 0-bits leave the blue alone
}

TEST_F(Text, Cp437GlyphsTheProgramUsesAreDrawnAndDistinct) {
    const unsigned char codes[] = {24, 25, 26, 27, 196, 217, 248};
    for (unsigned char c : codes) {
        EXPECT_FALSE(Blank8(c)) << int(c);
        // A code in this list has a substitute box for a glyph, which would pass the blank check
        // above, so the list is searched as well.
        for (int k = 0; k < gfx::fontdata::kBitmapFallbackCount; ++k)
            EXPECT_NE(gfx::fontdata::kBitmapFallbackCodes[k], c) << "fell back: " << int(c);
        for (unsigned char d : codes)
            if (d != c) {
                EXPECT_NE(0, std::memcmp(gfx::fontdata::kBitmapFont[c], gfx::fontdata::kBitmapFont[d], 8))
                    << int(c) << " and " << int(d);
            }
        Blank();
        // outtextxy is given a null-terminated string, so the code is followed by a 0; none of the
        // codes is 0 itself.
        const char s[2] = {static_cast<char>(c), 0};
        gfx::outtextxy(0, 0, s);
        EXPECT_GT(CountOf(15), 0) << int(c);
    }
    // the horizontal box line is a full-width row; the degree sign sits high
    bool fullRow = false;
    // A byte of 0xFF sets all eight columns, so neighbouring characters join into an unbroken
    // line.
    for (int r = 0; r < 8; ++r) fullRow = fullRow || gfx::fontdata::kBitmapFont[196][r] == 0xFF;
    EXPECT_TRUE(fullRow);
    EXPECT_EQ(gfx::fontdata::kBitmapFont[248][6] | gfx::fontdata::kBitmapFont[248][7], 0);
    // the corner of 217 joins a vertical stroke from the top with a horizontal one from the left
    EXPECT_NE(gfx::fontdata::kBitmapFont[217][0], 0);
    // The highest bit is the leftmost pixel, so 0x10 and 0x08 are the two middle columns, where
    // the vertical stroke has to enter at the top row.
    EXPECT_TRUE(gfx::fontdata::kBitmapFont[217][0] & 0x10 || gfx::fontdata::kBitmapFont[217][0] & 0x08);
    bool leftArm = false;
    // 0x80 is the leftmost column, where the arm has to meet the character before it.
    for (int r = 0; r < 8; ++r) leftArm = leftArm || (gfx::fontdata::kBitmapFont[217][r] & 0x80);
    EXPECT_TRUE(leftArm);
}

TEST_F(Text, EveryCharacterButBlanksHasAVisibleGlyph) {
    EXPECT_TRUE(Blank8(0));
    EXPECT_TRUE(Blank8(32));
    // The loop stops at 254, so nothing is claimed about code 255.
    for (int c = 1; c < 255; ++c)
        if (c != 32) {
            EXPECT_FALSE(Blank8(static_cast<unsigned char>(c))) << c;
        }
    // letters and digits come from the console font, not the fallback box
    for (int k = 0; k < gfx::fontdata::kBitmapFallbackCount; ++k) {
        const int c = gfx::fontdata::kBitmapFallbackCodes[k];
        EXPECT_FALSE(c >= 32 && c < 127) << c;
    }
    EXPECT_NE(0, std::memcmp(gfx::fontdata::kBitmapFont['A'], gfx::fontdata::kBitmapFont['B'], 8));
}

TEST_F(Text, TriplexTitleSpansTheRightWidth) {
    gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 4);
    // ASSERT stops here if the font did not load. The bitmap font would be in use instead, and its
    // 27 characters of 8 pixels are only 216 wide.
    ASSERT_EQ(gfx::graphresult(), gfx::kGrOk);
    const int w = gfx::textwidth("PROGRAM FOR LEARNING FAULTS");
    EXPECT_GE(w, 480);
    EXPECT_LE(w, 560);
    gfx::settextjustify(gfx::kCenterText, gfx::kCenterVertText);
    gfx::outtextxy(319, 60, "PROGRAM FOR LEARNING FAULTS");
    const auto b = BoundsOf(15);
    // The drawn strokes may be narrower than textwidth, which can include space beside the
    // letters, so the lower bound is looser here.
    EXPECT_GE(b.Width(), 470);
    EXPECT_LE(b.Width(), 560);
    // Space at the two ends of the text need not be equal, so the middle of the visible pixels may
    // lie a little off the requested column.
    EXPECT_NEAR((b.x1 + b.x2) / 2.0, 319, 4);
    EXPECT_NEAR((b.y1 + b.y2) / 2.0, 60, 1.5);  // capitals only: centred on the cap height
}

TEST_F(Text, StrokedSizesScaleLinearly) {
    for (int font : {gfx::kTriplexFont, gfx::kSmallFont}) {
        gfx::settextstyle(font, gfx::kHorizDir, 2);
        const int w2 = gfx::textwidth("PROGRAM FOR LEARNING FAULTS");
        const int h2 = gfx::textheight("H");
        gfx::settextstyle(font, gfx::kHorizDir, 4);
        const int w4 = gfx::textwidth("PROGRAM FOR LEARNING FAULTS");
        gfx::settextstyle(font, gfx::kHorizDir, 6);
        const int w6 = gfx::textwidth("PROGRAM FOR LEARNING FAULTS");
        // One pixel of tolerance covers rounding to whole pixels; the larger sizes are compared
        // with multiples of the width at size 2.
        EXPECT_NEAR(w4, 2 * w2, 1) << font;
        EXPECT_NEAR(w6, 3 * w2, 1) << font;
        EXPECT_GT(h2, 3);
    }
}

TEST_F(Text, StrokedJustificationUsesWidthAndCapHeight) {
    gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 3);
    const int w = gfx::textwidth("HH");
    const int h = gfx::textheight("HH");
    gfx::settextjustify(gfx::kLeftText, gfx::kTopText);
    gfx::outtextxy(100, 100, "HH");
    const auto top = BoundsOf(15);
    EXPECT_EQ(top.y1, 100);
    EXPECT_EQ(top.Height(), h);
    EXPECT_GE(top.x1, 100);
    // The box starts at 100 and is w wide, so its last column is 100 + w - 1. The strokes may stop
    // short of it but not pass it.
    EXPECT_LE(top.x2, 100 + w - 1);
    Blank();
    gfx::settextjustify(gfx::kRightText, gfx::kBottomText);
    gfx::outtextxy(300, 200, "HH");
    const auto bottom = BoundsOf(15);
    // As with the bitmap font, bottom justification puts the last row on y, and right
    // justification ends the box at x - 1 = 299.
    EXPECT_EQ(bottom.y2, 200);
    EXPECT_LE(bottom.x2, 299);
    EXPECT_GE(bottom.x1, 300 - w);
    // The right-justified box starts at 300 - w. The gap between the box and the first stroke has
    // to equal the one measured from 100 in the left-justified case.
    EXPECT_EQ(bottom.x1 - (300 - w), top.x1 - 100);  // the same glyphs, shifted by the width
}

TEST_F(Text, StrokedStrokesAreOnePixelInTheCurrentColourWhateverTheLineStyle) {
    gfx::settextstyle(gfx::kSmallFont, gfx::kHorizDir, 4);
    gfx::setcolor(12);
    gfx::outtextxy(50, 50, "I");
    const int thin = CountOf(12);
    Blank();
    // Dots would lower the pixel count and thickness would raise it, so the unchanged count below
    // shows that text ignores both settings.
    gfx::setlinestyle(gfx::kDottedLine, 0, gfx::kThickWidth);
    gfx::setcolor(12);
    gfx::outtextxy(50, 50, "I");
    EXPECT_EQ(CountOf(12), thin);
    EXPECT_EQ(BoundsOf(12).Width(), 1);  // the I of Roman simplex is one vertical stroke
}

// Row extents of each title-screen text, drawn in its own colour, must not
// overlap or touch; everything stays inside the double border.
TEST_F(Text, TitleScreenAndHeadingFitWithoutTouching) {
    gfx::setbkcolor(1);
    gfx::rectangle(0, 0, 639, 479);
    gfx::rectangle(3, 3, 636, 476);
    gfx::settextjustify(gfx::kCenterText, gfx::kCenterVertText);
    gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 4);
    // Each text gets a colour of its own, because BoundsOf then finds its extent even with all of
    // them on the screen at once.
    gfx::setcolor(2);
    gfx::outtextxy(319, 60, "PROGRAM FOR LEARNING FAULTS");
    gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 3);
    gfx::setcolor(3);
    gfx::outtextxy(319, 100, " Developed by K. M. DARVEL ");
    gfx::settextstyle(gfx::kSmallFont, gfx::kHorizDir, 6);
    gfx::setcolor(4);
    gfx::outtextxy(319, 130, " Jan. 1999 ");
    gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
    gfx::settextjustify(gfx::kLeftText, gfx::kBottomText);
    gfx::setcolor(5);
    gfx::outtextxy(25, 180, " This computer  software is dedicated to all the students of geology who ");
    const auto title = BoundsOf(2);
    const auto author = BoundsOf(3);
    const auto date = BoundsOf(4);
    const auto about = BoundsOf(5);
    for (const auto* b : {&title, &author, &date, &about}) {
        // This has to come first: an empty Box keeps its huge start values, and the three
        // comparisons after it would all pass.
        ASSERT_FALSE(b->Empty());
        EXPECT_GT(b->x1, 3);
        EXPECT_LT(b->x2, 636);
        EXPECT_GT(b->y1, 3);
    }
    // The + 1 asks for at least one blank row between two texts, not merely for no overlap.
    EXPECT_GT(author.y1, title.y2 + 1);
    EXPECT_GT(date.y1, author.y2 + 1);
    EXPECT_GT(about.y1, date.y2 + 1);
    EXPECT_EQ(about.y2, 180);
    // The outer border has 2 x 640 + 2 x 478 pixels and the inner one 2 x 634 + 2 x 472, together
    // 4448. Text drawn over a border would lower the count.
    EXPECT_EQ(CountOf(15), 2 * 640 + 2 * 478 + 2 * 634 + 2 * 472);  // the borders untouched

    // The main frame's heading: inside the inner border (row 2), above the drawing area (row 35).
    Blank();
    // The borders change to 12 and 14 here, which leaves colour 15 to the heading alone.
    gfx::setcolor(12);
    gfx::rectangle(0, 0, 639, 479);
    gfx::setcolor(14);
    gfx::rectangle(2, 2, 637, 477);
    gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 3);
    gfx::settextjustify(gfx::kCenterText, gfx::kCenterVertText);
    gfx::setcolor(15);
    gfx::outtextxy(319, 20, " T Y P E S  O F  F A U L T S ");
    const auto heading = BoundsOf(15);
    EXPECT_GT(heading.y1, 3);
    // The last row may be 33 at most, so row 34 stays blank above the drawing area.
    EXPECT_LT(heading.y2, 34);
    EXPECT_GT(heading.x1, 3);
    EXPECT_LT(heading.x2, 636);
    // The inner border is 636 wide and 476 high, with the four corners counted once.
    EXPECT_EQ(CountOf(14), 2 * 636 + 2 * 474);
}

// Gives each test an empty temporary directory and restores the working directory afterwards, so
// the tests control which places hold a font file.
class TriplexLookup : public gfxtest::Gfx {
protected:
    void SetUp() override {
        gfxtest::Gfx::SetUp();
        // The directory is saved before anything can fail, because TearDown runs even after a
        // failed ASSERT in SetUp and needs it.
        oldCwd_ = fs::current_path();
        // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
        // writable array.
        char pattern[] = "/tmp/gfx-fonts-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The working directory belongs to the whole process. It is restored before the temporary
        // one is deleted, or later tests would run in a directory that no longer exists.
        fs::current_path(oldCwd_);
        std::error_code ec;
        // With an error code passed in, a failed removal is reported there instead of being thrown
        // out of TearDown.
        fs::remove_all(dir_, ec);
        gfxtest::Gfx::TearDown();
    }
    fs::path oldCwd_;
    fs::path dir_;
};

TEST_F(TriplexLookup, MissingTriplexFileFallsBackToTheBitmapFontStillJustified) {
    fs::current_path(dir_);  // empty: neither the graphics directory nor the current one has the file
    // Enters graphics mode again, this time with the temporary directory as the graphics directory
    // in place of the default one used by SetUp.
    gfxtest::EnterGraphics(dir_.c_str());
    ASSERT_TRUE(gfx::graphicsActive());
    gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 4);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrFontNotFound);
    // Three characters of 8 pixels: the fallback is at size 1, although size 4 was asked for.
    EXPECT_EQ(gfx::textwidth("ABC"), 24);
    EXPECT_EQ(gfx::textheight("ABC"), 8);
    gfx::settextjustify(gfx::kCenterText, gfx::kCenterVertText);
    gfx::outtextxy(319, 60, "\xDB\xDB\xDB");
    const auto b = BoundsOf(15);
    // The blocks are 24 x 8, so centring on (319, 60) puts them at columns 307 to 330 and rows 56
    // to 63.
    EXPECT_EQ(b.x1, 319 - 12);
    EXPECT_EQ(b.x2, 319 + 11);
    EXPECT_EQ(b.y1, 56);
    EXPECT_EQ(b.y2, 63);
    // the small font is built in and unaffected
    gfx::settextstyle(gfx::kSmallFont, gfx::kHorizDir, 6);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrOk);
    // Eleven characters in the bitmap font would be 88 wide, so another width shows that the
    // stroked font is in use.
    EXPECT_NE(gfx::textwidth(" Jan. 1999 "), 11 * 8);
}

TEST_F(TriplexLookup, TriplexFileIsFoundInTheCurrentDirectorySecond) {
    fs::copy_file(fs::path(FAULTBLOCK_DEFAULT_GRAPHICS_DIR) / "rowmant.jhf", dir_ / "rowmant.jhf");
    fs::current_path(dir_);
    // The first place to look does not exist, which leaves the copy in the current directory.
    gfxtest::EnterGraphics("/nonexistent-graphics-dir");
    gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 4);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrOk);
    // The exact width tells the real font from the fallback, which would give 216.
    EXPECT_EQ(gfx::textwidth("PROGRAM FOR LEARNING FAULTS"), 520);
}

TEST_F(TriplexLookup, GraphicsDirectoryComesFirstAndABrokenFileIsNotUsed) {
    fs::create_directory(dir_ / "gd");
    { std::ofstream(dir_ / "gd" / "rowmant.jhf") << "this is not a font\n"; }
    fs::current_path(dir_);
    gfxtest::EnterGraphics((dir_ / "gd").c_str());
    gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 4);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrFontNotFound);
    // 2 x 8 = 16: the broken file leads to the same bitmap fallback as a missing one.
    EXPECT_EQ(gfx::textwidth("AB"), 16);
    // a good file in the graphics directory is used
    fs::copy_file(fs::path(FAULTBLOCK_DEFAULT_GRAPHICS_DIR) / "rowmant.jhf", dir_ / "gd" / "rowmant.jhf",
                  fs::copy_options::overwrite_existing);
    // Graphics mode is entered again before the replaced file is asked for. The directory now ends
    // in a slash, so both spellings of the path are covered.
    gfxtest::EnterGraphics((dir_ / "gd").string() + "/");
    gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 4);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrOk);
    EXPECT_EQ(gfx::textwidth("PROGRAM FOR LEARNING FAULTS"), 520);
}

}  // namespace
