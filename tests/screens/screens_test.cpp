// The title screen and the main frame as they appear on the screen of a
// headless run.
#include <gtest/gtest.h>

#include <algorithm>

#include "png_read.hpp"
#include "run_program.hpp"

namespace {

using testing_support::Picture;
using testing_support::ReadPng;

using testing_support::Extent;
using testing_support::Find;
using testing_support::kBlue;
using testing_support::kGrey;
using testing_support::kLightRed;
using testing_support::kWhite;
using testing_support::kYellow;

// One headless run serves all the tests here. It saves the title and, after the step x, the main
// frame; the tests only read the two pictures, so their order does not matter.
class Screens : public testing::Test {
protected:
    static void SetUpTestSuite() {
        run = new testing_support::ProgramRun(testing_support::RunHeadless(
            "screens", "snap:title.png x snap:frame.png"));
        title = new Picture(ReadPng((run->dir / "title.png").string()));
        frame = new Picture(ReadPng((run->dir / "frame.png").string()));
    }
    static testing_support::ProgramRun* run;
    static Picture *title, *frame;
};
testing_support::ProgramRun* Screens::run = nullptr;
Picture *Screens::title = nullptr, *Screens::frame = nullptr;

TEST_F(Screens, TitleHasADoubleWhiteBorderOnBlue) {
    // The points below reach column 639, so a picture of another width ends the test here.
    ASSERT_EQ(title->width, 640);
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 479}, {3, 3}, {636, 476}, {320, 0}, {3, 240}}) {
        EXPECT_EQ(title->At(x, y), kWhite) << x << "," << y;
    }
    // Pixels 1 and 2 are blue between the white lines at 0 and 3, which makes the border double;
    // from 4 on the background starts.
    for (const auto& [x, y] : {std::pair{1, 1}, {2, 2}, {4, 4}, {637, 477}, {320, 420}}) {
        EXPECT_EQ(title->At(x, y), kBlue) << x << "," << y;
    }
}

TEST_F(Screens, TitleTextsAreCentredAndInTheirRows) {
    // The title line, triplex at size 4, centred on (319, 60).
    const Extent line1 = Find(*title, kWhite, 10, 35, 629, 80);
    EXPECT_GE(line1.right - line1.left + 1, 480);
    EXPECT_LE(line1.right - line1.left + 1, 560);
    // Left plus right is twice the centre, which avoids halves: an extent from 69 to 569 gives
    // 638, exactly 2 * 319. A difference of 3 in the sum is a shift of 1.5 pixels.
    EXPECT_LE(std::abs(line1.left + line1.right - 2 * 319), 3);
    // The author and date lines are centred too and do not touch the lines above.
    const Extent author = Find(*title, kWhite, 10, 85, 629, 115);
    EXPECT_LE(std::abs(author.left + author.right - 2 * 319), 8);
    EXPECT_GT(author.top, line1.bottom);
    const Extent date = Find(*title, kWhite, 10, 118, 629, 150);
    EXPECT_LE(std::abs(date.left + date.right - 2 * 319), 8);
    EXPECT_GT(date.top, author.bottom);
    // Row 173 is the highest that the first line of the about text may reach: its base is 180,
    // less 7.
    EXPECT_LT(date.bottom, 173);
}

TEST_F(Screens, AboutLinesSitOnTheirBaselines) {
    // Left-justified at x 25, bottom-justified: line k ends on row 160 + 20k.
    for (int k = 1; k <= 8; ++k) {
        const int base = 160 + 20 * k;
        // The window goes past the base on purpose, so that a line set too low is seen. For k = 1
        // it covers rows 168 to 184, clear of the next line, which starts at 193 or lower.
        const Extent e = Find(*title, kWhite, 20, base - 12, 620, base + 4);
        // The blank is 8 pixels wide, so the first glyph cannot start before 25 + 8 = 33.
        EXPECT_GE(e.left, 33) << k;  // each line starts with a blank
        EXPECT_LE(e.bottom, base) << k;
        EXPECT_GE(e.top, base - 7) << k;
    }
    const Extent contact = Find(*title, kWhite, 20, 445, 620, 470);
    EXPECT_LE(contact.bottom, 460);
    EXPECT_GE(contact.left, 33);
}

TEST_F(Screens, MainFrameBordersAndHeading) {
    EXPECT_EQ(frame->At(0, 0), kLightRed);
    EXPECT_EQ(frame->At(639, 300), kLightRed);
    EXPECT_EQ(frame->At(2, 2), kYellow);
    EXPECT_EQ(frame->At(637, 477), kYellow);
    EXPECT_EQ(frame->At(1, 1), kGrey);
    EXPECT_EQ(frame->At(320, 34), kGrey);
    const Extent heading = Find(*frame, kWhite, 3, 3, 636, 34);
    // A few stray white pixels are not enough to count as the heading.
    EXPECT_GT(heading.count, 100);
    EXPECT_GT(heading.top, 2);
    EXPECT_LT(heading.bottom, 35);
    EXPECT_LE(std::abs(heading.left + heading.right - 2 * 319), 8);
}

}  // namespace
