// The title screen, the main frame and the quit box as they appear on the
// screen of a headless run.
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

class Screens : public testing::Test {
protected:
    static void SetUpTestSuite() {
        run = new testing_support::ProgramRun(testing_support::RunHeadless(
            "screens", "snap:title.png x snap:frame.png F10 snap:quit.png N snap:after_no.png"));
        title = new Picture(ReadPng((run->dir / "title.png").string()));
        frame = new Picture(ReadPng((run->dir / "frame.png").string()));
        quit = new Picture(ReadPng((run->dir / "quit.png").string()));
        afterNo = new Picture(ReadPng((run->dir / "after_no.png").string()));
    }
    static testing_support::ProgramRun* run;
    static Picture *title, *frame, *quit, *afterNo;
};
testing_support::ProgramRun* Screens::run = nullptr;
Picture *Screens::title = nullptr, *Screens::frame = nullptr, *Screens::quit = nullptr, *Screens::afterNo = nullptr;

TEST_F(Screens, TitleHasADoubleWhiteBorderOnBlue) {
    ASSERT_EQ(title->width, 640);
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 479}, {3, 3}, {636, 476}, {320, 0}, {3, 240}}) {
        EXPECT_EQ(title->At(x, y), kWhite) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{1, 1}, {2, 2}, {4, 4}, {637, 477}, {320, 420}}) {
        EXPECT_EQ(title->At(x, y), kBlue) << x << "," << y;
    }
}

TEST_F(Screens, TitleTextsAreCentredAndInTheirRows) {
    // The title line, triplex at size 4, centred on (319, 60).
    const Extent line1 = Find(*title, kWhite, 10, 35, 629, 80);
    EXPECT_GE(line1.right - line1.left + 1, 480);
    EXPECT_LE(line1.right - line1.left + 1, 560);
    EXPECT_LE(std::abs(line1.left + line1.right - 2 * 319), 3);
    // The author and date lines are centred too and do not touch the lines above.
    const Extent author = Find(*title, kWhite, 10, 85, 629, 115);
    EXPECT_LE(std::abs(author.left + author.right - 2 * 319), 8);
    EXPECT_GT(author.top, line1.bottom);
    const Extent date = Find(*title, kWhite, 10, 118, 629, 150);
    EXPECT_LE(std::abs(date.left + date.right - 2 * 319), 8);
    EXPECT_GT(date.top, author.bottom);
    EXPECT_LT(date.bottom, 173);
}

TEST_F(Screens, AboutLinesSitOnTheirBaselines) {
    // Left-justified at x 25, bottom-justified: line k ends on row 160 + 20k.
    for (int k = 1; k <= 8; ++k) {
        const int base = 160 + 20 * k;
        const Extent e = Find(*title, kWhite, 20, base - 12, 620, base + 4);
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
    EXPECT_GT(heading.count, 100);
    EXPECT_GT(heading.top, 2);
    EXPECT_LT(heading.bottom, 35);
    EXPECT_LE(std::abs(heading.left + heading.right - 2 * 319), 8);
}

TEST_F(Screens, QuitBoxGeometry) {
    // Frame centre lines from (174, 204) to (474, 284), three pixels thick.
    for (const auto& [x, y] : {std::pair{173, 203}, {174, 204}, {175, 205}, {475, 285}, {324, 203}, {173, 244}}) {
        EXPECT_EQ(quit->At(x, y), kWhite) << x << "," << y;
    }
    EXPECT_EQ(quit->At(178, 240), kBlue);
    EXPECT_EQ(quit->At(470, 280), kBlue);
    // The rule under the title: rows 223..225.
    EXPECT_EQ(quit->At(200, 224), kWhite);
    EXPECT_EQ(quit->At(200, 223), kWhite);
    EXPECT_EQ(quit->At(200, 226), kBlue);
    // The two yellow lines, centred on x 324, rows 214 and 244: "CONFIRM ! " is
    // 80 pixels wide from x 284, its last cell a blank; the question is 272
    // wide from x 188, with a blank at each end.
    const Extent heading = Find(*quit, kYellow, 177, 206, 471, 221);
    EXPECT_GE(heading.left, 284);
    EXPECT_LE(heading.left, 286);
    EXPECT_LE(heading.right, 284 + 72 - 1);
    EXPECT_GE(heading.top, 210);
    EXPECT_LE(heading.bottom, 217);
    const Extent question = Find(*quit, kYellow, 177, 227, 471, 281);
    EXPECT_GE(question.left, 188 + 8);
    EXPECT_LE(question.left, 188 + 10);
    EXPECT_LE(question.right, 188 + 272 - 8 - 1);
    EXPECT_GE(question.right, 188 + 272 - 8 - 4);
    EXPECT_GE(question.top, 240);
    EXPECT_LE(question.bottom, 247);
}

TEST_F(Screens, QuitBoxLeavesNoFrameOrRuleBehind) {
    for (const std::uint32_t colour : {kWhite, kBlue, kYellow}) {
        EXPECT_EQ(Find(*afterNo, colour, 170, 200, 478, 288).count, 0) << std::hex << colour;
    }
}

TEST(ExitCodes, WithoutADisplayTheFirstDrawingCallEndsTheProgram) {
    testing_support::RunSpec spec{"x"};
    spec.headless = false;
    spec.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    const auto run = testing_support::RunProgram("no_display", spec);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors.rfind("Graphics error: graphics not initialized\n", 0), 0u) << run.errors;
    EXPECT_GT(run.errors.size(), std::string("Graphics error: graphics not initialized\n").size() + 1);
}

TEST(ExitCodes, BadCommandLinesGiveAUsageErrorAndCodeTwo) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--bogus"}, {"--keys", "Down*x"}, {"--scale", "0"}}) {
        testing_support::RunSpec spec{};
        spec.extra = args;
        spec.trace = false;
        const auto run = testing_support::RunProgram("bad_options", spec);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

}  // namespace
