// Whole headless runs with the marker bed: F3 in the dip mode sets it within
// its bounds (Esc leaves it as it was, Del switches it off), the trace holds
// its fields only while it is on, and the full description, longer then than
// its box, turns pages and is traced whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "png_read.hpp"
#include "run_program.hpp"

namespace {

using testing_support::Json;
using testing_support::ProgramRun;
using testing_support::RunHeadless;

const Json& Last(const ProgramRun& run, const std::string& kind) { return (*run.Waits(kind).back())["state"]; }

TEST(Marker, F3SetsTheBedWithinItsBounds) {
    struct Case {
        const char* name;
        const char* keys;  // after the title
        bool on;
        int dip, direction, beeps;
    };
    const Case cases[] = {
        // From 30/180: Right turns clockwise by 15, Up takes 5 off the dip; 0 and 80 are the ends.
        {"kept", "F3 Right*3 Up*2 Enter", true, 20, 225, 0},
        {"turned_round", "F3 Left*13 Enter", true, 30, 345, 0},
        {"level_then_beep", "F3 Up*7 Enter", true, 0, 180, 1},
        {"steepest_then_beep", "F3 Down*11 Enter", true, 80, 180, 1},
        {"escaped", "F3 Right Enter F3 Down*4 Esc", true, 30, 195, 0},
        {"escaped_unset", "F3 Down Esc", false, 30, 180, 0},
        {"deleted", "F3 Down Enter F3 Del", false, 35, 180, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = RunHeadless(std::string("marker_") + c.name, std::string("x ") + c.keys + " F10 y");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const Json& state = Last(run, "dip");
        EXPECT_EQ(state.Has("markerDip"), c.on);
        if (c.on) {
            EXPECT_EQ(state["markerDip"].Int(), c.dip);
            EXPECT_EQ(state["markerDipDirection"].Int(), c.direction);
        }
        EXPECT_EQ(run.Beeps(), c.beeps);
        EXPECT_FALSE(run.Waits("marker").empty());
    }
}

// The description of a diagonal slip with a marker bed has more lines than
// the box's fifteen: PgDn turns to the second page, a step past it beeps,
// and the trace has every line.
TEST(Marker, TheLongDescriptionTurnsPagesAndIsTracedWhole) {
    const ProgramRun run = RunHeadless("marker_description", "x F3 Enter Enter Left*10 Down*6 F8 PgDn PgDn PgUp x F10 y");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> lines;
    for (const Json& r : run.trace) {
        if (r.Has("event") && r["event"].text == "description") {
            for (const Json& line : r["lines"].items) lines.push_back(line.text);
        }
    }
    ASSERT_GT(lines.size(), 15u);
    EXPECT_EQ(lines[lines.size() - 6], "Marker bed: dip 30\xC2\xB0 towards 180\xC2\xB0");
    EXPECT_EQ(lines.back().rfind("Only separations: map ", 0), 0u) << lines.back();
    EXPECT_EQ(run.Waits("description").size(), 4u);  // a wait for every key the box takes
    EXPECT_EQ(run.Beeps(), 1);
    // Without the marker the same movement's description has no marker lines:
    // its second page holds the nodal planes and the axes, and a PgDn past it beeps.
    const ProgramRun plain = RunHeadless("marker_description_plain", "x Enter Left*10 Down*6 F8 PgDn PgDn x F10 y");
    ASSERT_EQ(plain.exitCode, 0) << plain.errors;
    EXPECT_EQ(plain.Waits("description").size(), 3u);
    EXPECT_EQ(plain.Beeps(), 1);
    EXPECT_FALSE(plain.LastState().Has("markerDip"));
}

// The hanging wall with its band moved there by two ways shows what drawing
// the picture afresh shows (F4 and Enter draw it whole), for beds of several attitudes.
TEST(Marker, TheMovedBandLeavesNothingBehind) {
    const char* const beds[] = {"Right*3 Down*4", "Left*5 Up*6", "Down*10", "Up*6"};
    int n = 0;
    for (const char* bed : beds) {
        SCOPED_TRACE(bed);
        const std::string start = std::string("x F3 ") + bed + " Enter F5*20 Enter ";
        std::vector<testing_support::Picture> shots;
        for (const char* path : {"Right*7 Down*5 Left*2 Up*9", "Right*12 Left*7 Up*6 Down*2", "Right*5 Up*4 F4 Enter"}) {
            const ProgramRun run = RunHeadless("marker_moved_" + std::to_string(++n), start + path + " snap:s.png F10 y");
            ASSERT_EQ(run.exitCode, 0) << run.errors;
            shots.push_back(testing_support::ReadPng((run.dir / "s.png").string()));
            ASSERT_FALSE(shots.back().Empty());
        }
        EXPECT_TRUE(shots[0].pixels == shots[2].pixels);
        EXPECT_TRUE(shots[1].pixels == shots[2].pixels);
    }
}

// Esc leaves the screen as it was before the setting opened: the bed's
// readout, and none of the setting's lines.
TEST(Marker, EscLeavesThePictureAsItWas) {
    std::vector<testing_support::Picture> shots;
    for (const char* keys : {"x F3 Right Enter snap:s.png F10 y", "x F3 Right Enter F3 Down*4 Left Esc snap:s.png F10 y"}) {
        const ProgramRun run = RunHeadless(std::string("marker_esc_") + std::to_string(shots.size()), keys);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        shots.push_back(testing_support::ReadPng((run.dir / "s.png").string()));
        ASSERT_FALSE(shots.back().Empty());
    }
    EXPECT_TRUE(shots[0].pixels == shots[1].pixels);
}

// With a mechanism the blocks look along its strike: the bed's dip direction
// is given in the true geography, the frame's turned by that strike.
TEST(Marker, ItsDipDirectionIsTrueWithAMechanism) {
    testing_support::RunSpec spec{"x F3 Enter Enter F8 PgDn x F10 y", {"--mechanism", "122/42/109"}};
    const ProgramRun run = testing_support::RunProgram("marker_true_direction", spec);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::string said;
    for (const Json& r : run.trace) {
        if (!r.Has("event") || r["event"].text != "description") continue;
        for (const Json& line : r["lines"].items) {
            if (line.text.rfind("Marker bed:", 0) == 0) said = line.text;
        }
    }
    EXPECT_EQ(said, "Marker bed: dip 30\xC2\xB0 towards 302\xC2\xB0");  // 180 from the frame's north, which is 122
}

}  // namespace
