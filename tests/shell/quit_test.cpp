// The quit box as it appears on the screen of a headless run, and how the
// program ends without a display or with a bad command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "png_read.hpp"
#include "run_program.hpp"

namespace {

using testing_support::Extent;
using testing_support::Find;
using testing_support::kBlue;
using testing_support::kWhite;
using testing_support::kYellow;
using testing_support::Picture;
using testing_support::ReadPng;

class QuitBox : public testing::Test {
protected:
    static void SetUpTestSuite() {
        run = new testing_support::ProgramRun(
            testing_support::RunHeadless("quit_box", "x F10 snap:quit.png N snap:after_no.png"));
        quit = new Picture(ReadPng((run->dir / "quit.png").string()));
        afterNo = new Picture(ReadPng((run->dir / "after_no.png").string()));
    }
    static testing_support::ProgramRun* run;
    static Picture *quit, *afterNo;
};
testing_support::ProgramRun* QuitBox::run = nullptr;
Picture *QuitBox::quit = nullptr, *QuitBox::afterNo = nullptr;

TEST_F(QuitBox, Geometry) {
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

TEST_F(QuitBox, LeavesNoFrameOrRuleBehind) {
    for (const std::uint32_t colour : {kWhite, kBlue, kYellow}) {
        EXPECT_EQ(Find(*afterNo, colour, 170, 200, 478, 288).count, 0) << std::hex << colour;
    }
}

// The box reads one key press at a time: Y, N and Esc in every language,
// the language's own yes letter (J, O, S) too, typed letters in either
// case; an extended key is no letter even where its scan code is one's code
// (End 79 = O, Del 83 = S, keypad - 74 = J, keypad + 78 = N), and every press
// that does not answer beeps once. Each script ends with an n, read only
// when the box is still open.
TEST(QuitBoxAnswers, TypedLettersOfTheLanguageOnly) {
    struct Case {
        const char* language;
        const char* presses;
        bool quits;
        int readInBox;  // key presses the box read
        int beeps;
    };
    const Case cases[] = {
        {"en", "y", true, 1, 0},        {"en", "Y", true, 1, 0},       {"en", "n", false, 1, 0},
        {"en", "Esc", false, 1, 0},     {"en", "j", false, 2, 1},      {"en", "a b Left", false, 4, 3},
        {"en", "ext:89", false, 2, 1},  {"en", "ext:78 y", true, 2, 1}, {"en", "F10 Enter", false, 3, 2},
        {"de", "j", true, 1, 0},        {"de", "J", true, 1, 0},       {"de", "y", true, 1, 0},
        {"de", "N", false, 1, 0},       {"de", "o s", false, 3, 2},    {"de", "ext:74", false, 2, 1},
        {"fr", "o", true, 1, 0},        {"fr", "O", true, 1, 0},       {"fr", "End", false, 2, 1},
        {"fr", "j", false, 2, 1},       {"es", "s", true, 1, 0},       {"es", "S", true, 1, 0},
        {"es", "Del", false, 2, 1},     {"es", "Esc", false, 1, 0},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.language) + " " + c.presses;
        testing_support::RunSpec spec{std::string("x F10 ") + c.presses + " n", {"--lang", c.language}};
        const auto run = testing_support::RunProgram("quit_answers", spec);
        EXPECT_EQ(run.exitCode, 0) << what << ": " << run.errors;
        const bool usedUp = std::any_of(run.trace.begin(), run.trace.end(), [](const auto& r) { return r.Has("end"); });
        EXPECT_EQ(!usedUp, c.quits) << what;
        // The presses and beeps from the box's first wait to the first wait of another kind.
        int read = 0, beeps = 0;
        bool inBox = false;
        for (const auto& r : run.trace) {
            if (r.Has("wait")) {
                if (r["wait"].text == "quit") {
                    inBox = true;
                    ++read;
                } else if (inBox) {
                    break;
                }
            } else if (inBox && r.Has("event") && r["event"].text == "beep") {
                ++beeps;
            }
        }
        EXPECT_EQ(read, c.readInBox) << what;
        EXPECT_EQ(beeps, c.beeps) << what;
    }
}

TEST(ExitCodes, WithoutADisplayTheFirstDrawingCallEndsTheProgram) {
    testing_support::RunSpec spec{"x"};
    spec.headless = false;
    spec.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    const auto run = testing_support::RunProgram("no_display", spec);
    EXPECT_EQ(run.exitCode, 1);
    const std::string start = "faultblock: graphics not initialized: ";
    EXPECT_EQ(run.errors.rfind(start, 0), 0u) << run.errors;
    EXPECT_GT(run.errors.size(), start.size() + 1);  // and the reason
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line";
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
