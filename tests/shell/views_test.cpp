// Whole runs of the headless program with the panel of the linked views:
// F9 and the typed C cycle it in both modes, it follows the dip and the
// movement, hides under the boxes and comes back, and once it is off again
// the picture is the one drawn without it, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "png_read.hpp"
#include "render/view_panel.hpp"
#include "run_program.hpp"

namespace {

using testing_support::Json;
using testing_support::Picture;
using testing_support::ProgramRun;
using testing_support::ReadPng;
using testing_support::RunHeadless;

constexpr render::ScreenBox kBox = render::kViewPanel;
// Presses of F9 from the stereonet to the fault plane and to off, and from the fault plane to off.
const std::string kToFaultPlane = std::to_string(scene::kViewCount - 1);
const std::string kToOff = std::to_string(scene::kViewCount - 2);
const std::string kToOff1 = std::to_string(scene::kViewCount - 1);

const Json& State(const Json* wait) { return (*wait)["state"]; }

std::string Join(const std::vector<std::string>& tokens) {
    std::string text;
    for (const std::string& t : tokens) text += (text.empty() ? "" : " ") + t;
    return text;
}

std::vector<Picture> Snaps(const ProgramRun& run, int count) {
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
bool SamePanel(const Picture& a, const Picture& b) { return SameRegion(a, b, kBox.left, kBox.top, kBox.right, kBox.bottom); }
int InBox(const Picture& p, std::uint32_t colour) { return testing_support::Find(p, colour, kBox.left, kBox.top, kBox.right, kBox.bottom).count; }

TEST(Views, F9AndTypedCCycleThePanelInBothModes) {
    // A typed c is F9 only in the move mode, which upper-cases.
    const ProgramRun run = RunHeadless("views_keys", "x F9 C c Enter c C F9 Right F4 F9 Enter");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto views = [&](const std::string& kind) {
        std::vector<int> v;
        for (const Json* w : run.Waits(kind)) v.push_back(State(w)["showView"].Int());
        return v;
    };
    EXPECT_EQ(views("dip"), (std::vector<int>{0, 1, 2, 2, 0, 1}));
    EXPECT_EQ(views("move"), (std::vector<int>{2, 3, 4, 0, 0, 1}));
    EXPECT_EQ(State(run.Waits("dip")[2])["lastKey"].Int(), 67);
    EXPECT_EQ(State(run.Waits("move")[1])["lastKey"].Int(), 67);
}

TEST(Views, FollowTheDipAndTheMovement) {
    // From the stereonet, round to the fault plane.
    const ProgramRun run = RunHeadless(
        "views_follow", "x F9 C snap:s1.png Down*15 snap:s2.png Enter snap:s3.png Down*5 snap:s4.png "
                        "Right*5 snap:s5.png C*" + kToFaultPlane + " snap:s6.png Right snap:s7.png");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<Picture> s = Snaps(run, 7);
    // The stereonet in the dip mode: the plane alone; the great circle moves with the dip.
    EXPECT_EQ(InBox(s[0], testing_support::kLightRed), 0);
    EXPECT_FALSE(SamePanel(s[0], s[1]));
    EXPECT_TRUE(SamePanel(s[1], s[2]));  // the move mode begins without a movement
    // With a movement: the quadrants, P and T.
    EXPECT_GT(InBox(s[3], testing_support::kLightRed), 3000);
    EXPECT_GT(InBox(s[3], testing_support::kYellow), 10);
    EXPECT_FALSE(SamePanel(s[3], s[4]));
    // The fault plane view: the arrow in yellow; it turns with the movement.
    EXPECT_EQ(InBox(s[5], testing_support::kLightRed), 0);
    EXPECT_GT(InBox(s[5], testing_support::kYellow), 60);
    EXPECT_FALSE(SamePanel(s[5], s[6]));
}

TEST(Views, HidesUnderTheBoxesAndComesBack) {
    const ProgramRun run = RunHeadless(
        "views_boxes", "x Enter Right*4 Down*6 snap:s1.png C snap:s2.png F1 snap:s3.png x snap:s4.png F10 snap:s5.png "
                       "N snap:s6.png Enter snap:s7.png x snap:s8.png F4 snap:s9.png Enter snap:s10.png C snap:s11.png "
                       "C*" + kToOff + " snap:s12.png");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<Picture> s = Snaps(run, 12);
    EXPECT_EQ(s[1].At(kBox.left, kBox.top), testing_support::kWhite);  // the frame
    EXPECT_FALSE(SamePanel(s[0], s[1]));
    // Under the help box where it covers the panel; the rest of the panel stays.
    EXPECT_EQ(s[2].At(500, 200), testing_support::kLightBlue);
    EXPECT_TRUE(SameRegion(s[1], s[2], 580, kBox.top, kBox.right, kBox.bottom));
    EXPECT_TRUE(s[1].pixels == s[3].pixels);  // back after the help page
    EXPECT_TRUE(s[1].pixels == s[5].pixels);  // after the quit box
    EXPECT_GT(testing_support::Find(s[6], testing_support::kYellow, 5, 375, 634, 435).count, 500);  // the report
    EXPECT_TRUE(SamePanel(s[1], s[6]));
    EXPECT_TRUE(s[1].pixels == s[7].pixels);
    // In the dip mode the plane alone: no arrow; back with the movement after.
    EXPECT_EQ(InBox(s[8], testing_support::kYellow), 0);
    EXPECT_TRUE(s[1].pixels == s[9].pixels);
    EXPECT_GT(InBox(s[10], testing_support::kLightRed), 1000);
    EXPECT_TRUE(s[0].pixels == s[11].pixels);  // off: the picture as before
}

// Blocks large enough to reach under the panel are hidden there and come
// back when it closes.
TEST(Views, CoversLargeBlocksAndGivesThemBack) {
    const ProgramRun run = RunHeadless("views_large", "x F5*160 Enter Right*30 snap:s1.png F9 snap:s2.png Down*9 "
                                                      "snap:s3.png F9*" + kToOff1 + " snap:s4.png");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<Picture> s = Snaps(run, 4);
    EXPECT_GT(InBox(s[0], testing_support::kLightCyan), 200);  // the blocks reach under it
    EXPECT_EQ(testing_support::Find(s[1], testing_support::kBrown, kBox.left + 1, kBox.top + 1, kBox.right - 1,
                                    kBox.bottom - 1).count, 0);  // no bedding shows through
    const ProgramRun plain = RunHeadless("views_large_plain", "x F5*160 Enter Right*30 Down*9 snap:s1.png");
    ASSERT_EQ(plain.exitCode, 0) << plain.errors;
    EXPECT_TRUE(Snaps(plain, 1)[0].pixels == s[3].pixels);
}

// ------------------------------------------------------------ the property

// A random script of single presses over both modes.
std::vector<std::string> RandomPresses(std::mt19937& random, int count) {
    static const std::vector<std::string> tokens = {
        "Up", "Down", "Left", "Right", "Up", "Down", "Left", "Right", "+", "-", "F2", "F3", "F7", "Enter", "x",
        "F1", "F4", "F5", "F6", "F8", "F10", "N", "Esc", "Home", "PgDn", "PgUp", "a", "b"};
    std::vector<std::string> presses = {"x"};
    for (int i = 0; i < count; ++i) {
        presses.push_back(tokens[random() % tokens.size()]);
        // Now and then a run that carries the blocks far, or makes them large.
        if (random() % 25 == 0) {
            const std::string t = presses.back();
            for (int k = 0; k < 30 && (t == "Right" || t == "Down" || t == "F5"); ++k) presses.push_back(t);
        }
    }
    return presses;
}

// Runs the script, then the same with F9 (or C, or c in the move mode)
// pressed once for every view of the cycle, in groups, at dip-mode and move-mode waits: the
// pictures after each group and at the end must be the same.
void ExpectNoTrace(const std::string& name, const std::vector<std::string>& presses, std::mt19937& random) {
    const ProgramRun plain = RunHeadless(name + "_plain", Join(presses));
    ASSERT_EQ(plain.exitCode, 0) << plain.errors;
    const auto waits = plain.Waits();
    std::vector<std::size_t> modeWaits;  // waits[i] takes presses[i]
    for (std::size_t i = 1; i < waits.size() && i < presses.size(); ++i) {
        const std::string& kind = (*waits[i])["wait"].text;
        if (kind == "dip" || kind == "move") modeWaits.push_back(i);
    }
    ASSERT_GE(modeWaits.size(), 3u) << name;
    std::vector<std::size_t> at;
    const std::size_t groups = 1 + random() % 3;
    for (std::size_t k = 0; k < scene::kViewCount * groups; ++k) at.push_back(modeWaits[random() % modeWaits.size()]);
    std::sort(at.begin(), at.end());

    std::vector<std::string> base, toggled;
    std::vector<std::string> pictures = {"end.png"};
    std::size_t next = 0;
    for (std::size_t i = 0; i <= presses.size(); ++i) {
        while (next < at.size() && at[next] == i) {
            const bool move = (*waits[i])["wait"].text == "move";
            const std::vector<std::string> keys = move ? std::vector<std::string>{"F9", "C", "c"} : std::vector<std::string>{"F9", "C"};
            toggled.push_back(keys[random() % keys.size()]);
            if (++next % scene::kViewCount == 0) {
                const std::string snap = "p" + std::to_string(next / scene::kViewCount) + ".png";
                toggled.push_back("snap:" + snap);
                base.push_back("snap:" + snap);
                pictures.push_back(snap);
            }
        }
        if (i < presses.size()) {
            base.push_back(presses[i]);
            toggled.push_back(presses[i]);
        }
    }
    const ProgramRun a = testing_support::RunProgram(name + "_base", {Join(base), {"--screenshot", "end.png"}});
    const ProgramRun b = testing_support::RunProgram(name + "_views", {Join(toggled), {"--screenshot", "end.png"}});
    ASSERT_EQ(a.exitCode, 0) << a.errors;
    ASSERT_EQ(b.exitCode, 0) << b.errors;
    EXPECT_EQ(b.LastState()["showView"].Int(), 0) << name;
    for (const std::string& file : pictures) {
        const Picture pa = ReadPng((a.dir / file).string());
        const Picture pb = ReadPng((b.dir / file).string());
        ASSERT_FALSE(pa.Empty()) << name << " " << file;
        ASSERT_FALSE(pb.Empty()) << name << " " << file;
        EXPECT_TRUE(pa.pixels == pb.pixels) << name << " " << file << ": " << Join(toggled);
    }
}

TEST(Views, SwitchedOffTheyLeaveNoPixelBehind) {
    std::mt19937 random(20261225);
    for (int round = 0; round < 12; ++round) {
        ExpectNoTrace("views_random_" + std::to_string(round), RandomPresses(random, 120), random);
    }
}

}  // namespace
