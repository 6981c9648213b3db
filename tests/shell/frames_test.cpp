// Pictures at fixed points of the journeys through the two modes: the dip
// readout, the legends, the report and its erasure, the help box in each
// mode, and the taller clip region after a help page in the move mode.
#include <gtest/gtest.h>

#include "png_read.hpp"
#include "run_program.hpp"

namespace {

using namespace testing_support;

// Runs a key script and reads back the snaps it names, in order.
std::vector<Picture> Snaps(const std::string& name, const std::string& keys, int count) {
    const ProgramRun run = RunHeadless(name, keys);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::vector<Picture> pictures;
    for (int i = 1; i <= count; ++i) {
        pictures.push_back(ReadPng((run.dir / ("s" + std::to_string(i) + ".png")).string()));
        EXPECT_FALSE(pictures.back().Empty()) << "snap " << i;
    }
    return pictures;
}

bool SameRegion(const Picture& a, const Picture& b, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (a.At(x, y) != b.At(x, y)) return false;
        }
    }
    return true;
}

TEST(Frames, DipReadoutAtTheTopRight) {
    // "DIP = 45°→" left-justified at (550, 30) of the drawing area: screen (555, 65),
    // ten cells of 8 pixels, rows 61 to 68.
    const auto s = Snaps("readout", "x snap:s1.png Up snap:s2.png Enter snap:s3.png", 3);
    const Extent e = Find(s[0], kWhite, 540, 50, 636, 80);
    EXPECT_GE(e.left, 555);
    EXPECT_LE(e.right, 555 + 10 * 8 - 1);
    EXPECT_GT(Find(s[0], kWhite, 555 + 9 * 8, 61, 555 + 10 * 8 - 1, 68).count, 0);  // the arrow
    EXPECT_GE(e.top, 61);
    EXPECT_LE(e.bottom, 68);
    // 45 becomes 44: only the digit cells change; the degree sign stays drawn.
    EXPECT_TRUE(SameRegion(s[0], s[1], 555, 61, 555 + 6 * 8 - 1, 68));
    EXPECT_FALSE(SameRegion(s[0], s[1], 555 + 6 * 8, 61, 555 + 8 * 8 - 1, 68));
    EXPECT_GT(Find(s[1], kWhite, 555 + 8 * 8, 61, 555 + 9 * 8 - 1, 68).count, 0);
    // The readout stays on screen when the move mode begins.
    EXPECT_TRUE(SameRegion(s[1], s[2], 540, 50, 636, 80));
}

TEST(Frames, LegendsOfBothModes) {
    const auto s = Snaps("legends", "x snap:s1.png Enter snap:s2.png F4 snap:s3.png", 3);
    for (const Picture& p : s) {
        EXPECT_EQ(p.At(4, 439), kBlue);
        EXPECT_EQ(p.At(635, 475), kBlue);
        EXPECT_NE(p.At(3, 439), kBlue);
        EXPECT_NE(p.At(4, 438), kBlue);
        EXPECT_NE(p.At(4, 476), kBlue);
    }
    // Dip legend: rows centred on 451 and 467 from x 12 (the arrows are the first cells).
    const Extent dip1 = Find(s[0], kWhite, 4, 440, 635, 459);
    EXPECT_GE(dip1.left, 12);
    EXPECT_LE(dip1.left, 13);
    EXPECT_GE(dip1.top, 447);
    EXPECT_LE(dip1.bottom, 454);
    EXPECT_LE(dip1.right, 12 + 65 * 8 - 1);
    // Move legend: its second row is the longest and ends at x 630.
    const Extent move2 = Find(s[1], kWhite, 4, 460, 635, 474);
    EXPECT_GE(move2.left, 15 + 8);  // a blank first
    EXPECT_LE(move2.right, 630);
    EXPECT_GE(move2.right, 626);
    EXPECT_GE(move2.top, 463);
    EXPECT_LE(move2.bottom, 470);
    // F4 brings the dip legend back exactly.
    EXPECT_TRUE(SameRegion(s[0], s[2], 4, 439, 635, 475));
}

TEST(Frames, ReportInYellowAndItsErasure) {
    // The three lines at (20, 350), 20 apart: screen rows centred on 385, 405, 425, from x 25.
    const auto s = Snaps("report", "x Enter Right Down snap:s1.png Enter snap:s2.png x snap:s3.png", 3);
    EXPECT_EQ(Find(s[0], kYellow, 5, 375, 634, 435).count, 0);
    for (const int row : {385, 405, 425}) {
        const Extent line = Find(s[1], kYellow, 5, row - 6, 634, row + 5);
        EXPECT_GT(line.count, 50) << row;
        EXPECT_GE(line.left, 25) << row;
        EXPECT_LE(line.left, 27) << row;
        EXPECT_GE(line.top, row - 4) << row;
        EXPECT_LE(line.bottom, row + 3) << row;
    }
    // After the key the lines are gone and the picture is the one before the report.
    EXPECT_EQ(Find(s[2], kYellow, 5, 375, 634, 435).count, 0);
    EXPECT_TRUE(SameRegion(s[0], s[2], 5, 35, 635, 438));
}

TEST(Frames, HelpBoxInTheDipModeIsShiftedByTheDrawingArea) {
    const auto s = Snaps("help_dip", "x F1 snap:s1.png x snap:s2.png Down Up snap:s3.png", 3);
    for (const auto& [x, y] : {std::pair{80, 85}, {79, 84}, {81, 86}, {580, 435}, {330, 84}, {79, 260}}) {
        EXPECT_EQ(s[0].At(x, y), kLightCyan) << x << "," << y;
    }
    EXPECT_EQ(s[0].At(83, 88), kLightBlue);
    EXPECT_EQ(s[0].At(577, 432), kLightBlue);
    EXPECT_NE(s[0].At(78, 83), kLightCyan);
    // Closed: no trace of the box is left; the footwall and readout are drawn
    // again, as they are after any redraw at the same dip.
    EXPECT_EQ(Find(s[1], kLightBlue, 5, 35, 635, 438).count, 0);
    EXPECT_TRUE(SameRegion(s[1], s[2], 5, 35, 635, 438));
}

TEST(Frames, HelpBoxInTheMoveModeUsesTheWholeScreen) {
    const auto s = Snaps("help_move", "x Enter F1 snap:s1.png", 1);
    for (const auto& [x, y] : {std::pair{75, 50}, {74, 49}, {76, 51}, {575, 400}, {576, 401}}) {
        EXPECT_EQ(s[0].At(x, y), kLightCyan) << x << "," << y;
    }
    EXPECT_EQ(s[0].At(78, 53), kLightBlue);
    EXPECT_EQ(s[0].At(572, 397), kLightBlue);
}

TEST(Frames, AfterHelpInTheMoveModeTheClipReachesRow440) {
    // Step 8, then far down the fault: the hanging wall runs past the drawing area.
    const auto s = Snaps("clip440", "x Enter +*6 Down*35 snap:s1.png F1 x Down snap:s2.png", 2);
    for (int x = 4; x <= 635; ++x) {
        EXPECT_EQ(s[0].At(x, 439), kBlue) << x;
        EXPECT_EQ(s[1].At(x, 441), s[0].At(x, 441)) << x;
    }
    int changed = 0;
    for (int x = 4; x <= 635; ++x) changed += s[1].At(x, 439) != kBlue || s[1].At(x, 440) != kBlue;
    EXPECT_GT(changed, 0);
}

TEST(Frames, SwitchesRedrawAndComeBackAndIgnoredKeysChangeNothing) {
    const auto s = Snaps("switches", "x Enter Right Down snap:s1.png F2 snap:s2.png F2 snap:s3.png F3 snap:s4.png "
                                     "F3 snap:s5.png Esc 7 snap:s6.png", 6);
    EXPECT_FALSE(SameRegion(s[0], s[1], 5, 35, 635, 438));  // hidden edges shown
    EXPECT_TRUE(SameRegion(s[0], s[2], 5, 35, 635, 438));   // and gone again
    EXPECT_FALSE(SameRegion(s[2], s[3], 5, 35, 635, 438));  // bedding hidden
    EXPECT_EQ(Find(s[3], kLightGreen, 5, 35, 635, 438).count, 0);
    EXPECT_EQ(Find(s[3], kBrown, 5, 35, 635, 438).count, 0);
    EXPECT_TRUE(SameRegion(s[0], s[4], 5, 35, 635, 438));   // and back
    EXPECT_TRUE(SameRegion(s[4], s[5], 0, 0, 639, 479));    // Esc and a digit do nothing
}

}  // namespace
