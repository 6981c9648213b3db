// Whole runs of the headless program that check what it teaches: the report
// drawn at shallow, vertical and overturned dips, the rake and names over
// every dip, and the overlay of block names and the net-slip arrow, which
// must leave nothing behind once it is switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "default_scene.hpp"
#include "gfx/graph.hpp"
#include "lang/language.hpp"
#include "lang/text.hpp"
#include "png_read.hpp"
#include "run_program.hpp"

namespace {

using testing_support::Find;
using testing_support::Json;
using testing_support::Picture;
using testing_support::ProgramRun;
using testing_support::ReadPng;
using testing_support::RunHeadless;

const Json& State(const Json* wait) { return (*wait)["state"]; }

std::string Join(const std::vector<std::string>& tokens) {
    std::string text;
    for (const std::string& t : tokens) text += (text.empty() ? "" : " ") + t;
    return text;
}

// The dip keys from the start dip of 45 to the given one.
std::string DipKeys(int dip) {
    if (dip == 45) return "";
    return (dip < 45 ? "Up*" : "Down*") + std::to_string(std::abs(dip - 45));
}

// ------------------------------------------------------------------ the report

// Which screen pixels the report lines cover, drawn here in yellow at the
// report's place with the program's text settings.
std::vector<bool> ReportPixels(const std::vector<std::string>& lines) {
    testing_support::StartMainFrameGraphics();
    gfx::setcolor(14);
    for (std::size_t i = 0; i < lines.size(); ++i) gfx::outtextxy(20, static_cast<int>(350 + 20 * i), lines[i]);
    std::vector<bool> covered;
    for (const std::uint8_t c : gfx::screen()) covered.push_back(c == 14);
    gfx::clearviewport();
    return covered;
}

struct ReportCase {
    const char* name;
    int dip;
    const char* moves;
    int rake, genetic;
    const char* geometricText;
    const char* geneticText;
};
// By name, so that the test's name stays the same from build to build.
void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class Report : public testing::TestWithParam<ReportCase> {};

TEST_P(Report, DrawsTheRakeInTheFaultPlaneAndTheNamesOfTheDip) {
    const ReportCase& c = GetParam();
    const std::string keys = "x " + DipKeys(c.dip) + " Enter " + c.moves + " Enter snap:report.png x F1 x";
    const ProgramRun run = RunHeadless(std::string("report_dip_") + c.name, keys);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.Waits("report").size(), 1u);
    const Json& s = State(run.Waits("report")[0]);
    EXPECT_EQ(s["dipAngle"].Int(), c.dip);
    EXPECT_EQ(s["rakeAngle"].Int(), c.rake);
    EXPECT_EQ(s["classGenetic"].Int(), c.genetic);
    // F1 names the movement by the same rule.
    ASSERT_EQ(run.Waits("help").size(), 1u);
    EXPECT_EQ(State(run.Waits("help")[0])["classGenetic"].Int(), c.genetic);
    EXPECT_EQ(run.Beeps(), 1);  // the Enter with dip slip

    const std::vector<bool> expected = ReportPixels(
        {"Rake of net slip: " + std::to_string(c.rake) + "\xF8",
         std::string("According to geometrical classification  Fault is ") + c.geometricText,
         std::string("According to genetic classification  Fault is ") + c.geneticText});
    const Picture shot = ReadPng((run.dir / "report.png").string());
    ASSERT_FALSE(shot.Empty());
    int wrong = 0, drawn = 0;
    for (int y = 370; y <= 438; ++y) {  // the drawing area, below the blocks
        for (int x = 5; x <= 635; ++x) {
            const bool yellow = shot.At(x, y) == testing_support::kYellow;
            wrong += yellow != expected[static_cast<std::size_t>(y * shot.width + x)];
            drawn += yellow;
        }
    }
    EXPECT_GT(drawn, 500);
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Dips, Report,
    testing::Values(
        // Shown as 51 by a reading of the oblique picture.
        ReportCase{"30", 30, "Right*4 Down*4", 45, 1, "DIAGONAL SLIP", "NORMAL with a LEFT SLIP part"},
        // Vertical: the right block is taken as the hanging wall.
        ReportCase{"90", 90, "Down*4", 90, 1, "DIP SLIP", "NORMAL Fault"},
        // Overturned: the right block is the footwall, so Down is reverse.
        ReportCase{"110", 110, "Right*2 Down*8", 76, 2, "DIAGONAL SLIP", "REVERSE with a LEFT SLIP part"}),
    [](const testing::TestParamInfo<ReportCase>& p) { return std::string(p.param.name); });

// ------------------------------------------------ one name for one movement

// The pixels that these texts cover, drawn here in the given colour at their
// places in the drawing viewport, in the chosen language's glyphs.
struct Placed {
    int x, y;
    std::string text;
};
std::vector<bool> TextPixels(const std::vector<Placed>& texts, int colour, lang::Language language) {
    testing_support::StartMainFrameGraphics();
    gfx::setcharset(language == lang::Language::en ? gfx::Charset::cp437 : gfx::Charset::utf8);
    gfx::setcolor(colour);
    for (const Placed& t : texts) gfx::outtextxy(t.x, t.y, t.text);
    std::vector<bool> covered;
    for (const std::uint8_t c : gfx::screen()) covered.push_back(c == colour);
    gfx::clearviewport();
    gfx::setcharset(gfx::Charset::cp437);
    return covered;
}

// The pixels of a colour between two screen rows that differ from the texts'.
int Differing(const Picture& shot, const std::vector<bool>& expected, std::uint32_t colour, int top, int bottom) {
    int wrong = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 5; x <= 635; ++x) wrong += (shot.At(x, y) == colour) != expected[static_cast<std::size_t>(y * shot.width + x)];
    }
    return wrong;
}

std::string Tr(lang::Language language, std::string_view english, std::string_view context = {}) {
    return std::string(lang::TranslateInto(language, english, context));
}

// The full description's lines in the trace, when F8 opened.
std::vector<std::string> DescriptionLines(const ProgramRun& run) {
    std::vector<std::string> lines;
    for (const Json& r : run.trace) {
        if (!r.Has("event") || r["event"].text != "description") continue;
        for (const Json& line : r["lines"].items) lines.push_back(line.text);
    }
    return lines;
}

struct OneNameCase {
    const char* name;
    const char* keys;
    int rake;
    const char* classes;  // the report's genetic class, in English
    const char* fullName;  // and the full description's
    const char* plain;
};
void PrintTo(const OneNameCase& c, std::ostream* out) { *out << c.name; }

class OneName : public testing::TestWithParam<std::tuple<OneNameCase, int>> {};

// A slip that the rake's bands name pure while its other part is not zero:
// the report names both senses, the larger first, and the full description
// says the small part, in every language.
TEST_P(OneName, TheReportAndTheFullDescriptionSayTheSame) {
    const auto& [c, l] = GetParam();
    const auto language = static_cast<lang::Language>(l);
    const std::string code(lang::CodeOf(language));
    const ProgramRun run = RunHeadless(std::string("one_name_") + c.name + "_" + code,
                                       std::string(c.keys) + " Enter snap:report.png Esc F8 x", {"--lang", code});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.Waits("report").size(), 1u);
    const Json& s = State(run.Waits("report")[0]);
    EXPECT_EQ(s["rakeAngle"].Int(), c.rake);
    EXPECT_EQ(s["classGeometric"].Int(), 3);  // the trace keeps its classes

    const std::vector<bool> expected = TextPixels(
        {{20, 350, Tr(language, "Rake of net slip: ") + std::to_string(c.rake) + "\xF8"},
         {20, 370, Tr(language, "According to geometrical classification  Fault is ") + Tr(language, "DIAGONAL SLIP")},
         {20, 390, Tr(language, "According to genetic classification  Fault is ") + Tr(language, c.classes)}},
        14, language);
    const Picture shot = ReadPng((run.dir / "report.png").string());
    ASSERT_FALSE(shot.Empty());
    EXPECT_GT(Find(shot, testing_support::kYellow, 5, 375, 635, 438).count, 500);
    EXPECT_EQ(Differing(shot, expected, testing_support::kYellow, 375, 438), 0);

    const std::vector<std::string> lines = DescriptionLines(run);
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("Name: ") + c.fullName), lines.end()) << code;
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.plain), lines.end()) << code;
}

INSTANTIATE_TEST_SUITE_P(
    Movements, OneName,
    testing::Combine(
        testing::Values(
            // 40 units of left slip and 1 of reverse slip at 60 degrees: a rake of 1.
            OneNameCase{"rake_1", "x Down*15 Enter + + + + + + Right*5 - - - - - - - Up", 1,
                        "LEFT SLIP, small REVERSE part", "left-slip fault with a small reverse part", "(reverse, sinistral)"},
            // 57 units of right slip and 10 of normal slip at 37 degrees: a rake of 10.
            OneNameCase{"rake_10", "x Up*8 Enter Left*28 - Left Down*10", 10, "RIGHT SLIP, small NORMAL part",
                        "right-slip fault with a small normal part", "(normal, dextral)"},
            // Overturned, the dip-slip part the larger: a rake of 80.
            OneNameCase{"rake_80", "x Down*60 Enter Right*5 Down*28", 80, "REVERSE, small LEFT SLIP part",
                        "reverse-slip fault with a small left-slip part", "(reverse, sinistral)"}),
        testing::Range(0, lang::kLanguageCount)),
    [](const testing::TestParamInfo<std::tuple<OneNameCase, int>>& p) {
        return std::string(std::get<0>(p.param).name) + "_" +
               std::string(lang::CodeOf(static_cast<lang::Language>(std::get<1>(p.param))));
    });

// ------------------------------------------- the rake and names at every dip

// The rake worked out here, independently, in long double.
int ExpectedRake(int strikeSlip, int dipSlip) {
    if (dipSlip == 0) return 0;
    if (strikeSlip == 0) return 90;
    const long double degrees = std::atan(static_cast<long double>(std::abs(dipSlip)) / std::abs(strikeSlip)) *
                                180.0L / std::numbers::pi_v<long double>;
    return std::clamp(static_cast<int>(std::nearbyint(degrees)), 1, 89);  // both parts: never 0 or 90
}

int ExpectedGeometric(int strikeSlip, int dipSlip) {
    if (dipSlip == 0) return strikeSlip == 0 ? 0 : 2;
    return strikeSlip == 0 ? 1 : 3;
}

int ExpectedGenetic(int strikeSlip, int dipSlip, int dip) {
    if (dipSlip == 0) return strikeSlip < 0 ? 3 : strikeSlip > 0 ? 4 : 0;
    const bool hangingWallDown = (dipSlip > 0) != (dip > 90);  // beyond 90 the right block is the footwall
    return hangingWallDown ? 1 : 2;
}

TEST(EveryDip, RakeAndNamesAgreeWithAnIndependentCalculation) {
    const std::vector<std::string> moves = {"Left", "Right", "Up", "Down"};
    std::mt19937 random(20270110);
    int reports = 0, helps = 0;
    for (int dip = 12; dip <= 110; ++dip) {
        std::vector<std::string> keys = {"x", DipKeys(dip), "Enter", "+"};
        for (int i = 0; i < 30; ++i) {
            if (random() % 4 == 0) keys.push_back(random() % 2 ? "+" : "-");
            keys.push_back(moves[random() % moves.size()] + "*" + std::to_string(1 + random() % 4));
            keys.push_back(i % 6 == 5 ? "F1 x" : "Enter x");
        }
        const ProgramRun run = RunHeadless("every_dip_" + std::to_string(dip), Join(keys));
        ASSERT_EQ(run.exitCode, 0) << dip << ": " << run.errors;
        int beepsSinceWait = 0;
        for (const Json& r : run.trace) {
            if (r.Has("event")) ++beepsSinceWait;
            if (!r.Has("wait")) continue;
            const std::string kind = r["wait"].text;
            const Json& s = r["state"];
            const int ss = s["strikeSlip"].Int(), ds = s["dipSlip"].Int();
            const std::string label = std::to_string(ss) + "/" + std::to_string(ds) + " at " + std::to_string(dip);
            if (kind == "report") {
                ++reports;
                ASSERT_EQ(s["dipAngle"].Int(), dip);
                EXPECT_EQ(s["rakeAngle"].Int(), ExpectedRake(ss, ds)) << label;
                EXPECT_EQ(s["classGeometric"].Int(), ExpectedGeometric(ss, ds)) << label;
                EXPECT_EQ(s["classGenetic"].Int(), ExpectedGenetic(ss, ds, dip)) << label;
                EXPECT_EQ(beepsSinceWait, ds != 0 ? 1 : 0) << label;
            } else if (kind == "help" && s["classGeometric"].Int() != 0) {
                ++helps;
                EXPECT_EQ(s["classGenetic"].Int(), ExpectedGenetic(ss, ds, dip)) << label << " (F1)";
            }
            beepsSinceWait = 0;
        }
    }
    EXPECT_GT(reports, 99 * 20);
    EXPECT_GT(helps, 99 * 3);
}

// ---------------------------------------------------------------- the overlay

std::vector<Picture> Snaps(const ProgramRun& run, int count) {
    std::vector<Picture> pictures;
    for (int i = 1; i <= count; ++i) {
        pictures.push_back(ReadPng((run.dir / ("s" + std::to_string(i) + ".png")).string()));
        EXPECT_FALSE(pictures.back().Empty()) << "snap " << i;
    }
    return pictures;
}

bool SamePixels(const Picture& a, const Picture& b) { return a.pixels == b.pixels; }

// White pixels of the drawing area, the dip readout's corner left out.
int WhiteInDiagram(const Picture& p) {
    int n = 0;
    for (int y = 70; y <= 438; ++y) {
        for (int x = 5; x <= 635; ++x) n += p.At(x, y) == testing_support::kWhite;
    }
    return n;
}

TEST(Overlay, F7AndTypedAToggleItOnlyInTheMoveMode) {
    // In the dip mode F7 and A are ignored; in the move mode a is upper-cased.
    const ProgramRun run = RunHeadless("overlay_keys", "x F7 A Enter F7 a A Right Enter x");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto dip = run.Waits("dip");
    ASSERT_EQ(dip.size(), 3u);
    for (const Json* w : dip) EXPECT_FALSE(State(w)["showLabels"].boolean);
    const auto move = run.Waits("move");
    ASSERT_EQ(move.size(), 6u);
    const std::vector<bool> expected = {false, true, false, true, true, true};
    for (std::size_t i = 0; i < move.size(); ++i) EXPECT_EQ(State(move[i])["showLabels"].boolean, expected[i]) << i;
    EXPECT_EQ(State(move[1])["lastKey"].Int(), 65);
    EXPECT_EQ(State(move[2])["lastKey"].Int(), 65);
}

TEST(Overlay, LeavesForTheDipModeHidesUnderBoxesAndComesBack) {
    const ProgramRun run = RunHeadless(
        "overlay_modes", "x Enter Right*4 Down*6 snap:s1.png F7 snap:s2.png F4 snap:s3.png Enter snap:s4.png "
                         "F1 snap:s5.png x snap:s6.png F10 snap:s7.png N snap:s8.png Enter snap:s9.png x snap:s10.png "
                         "F7 snap:s11.png");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<Picture> s = Snaps(run, 11);
    EXPECT_EQ(WhiteInDiagram(s[0]), 0);
    EXPECT_GT(WhiteInDiagram(s[1]), 100);         // names and arrow
    EXPECT_EQ(WhiteInDiagram(s[2]), 0);           // gone in the dip mode
    EXPECT_TRUE(SamePixels(s[1], s[3]));          // and back in the move mode
    EXPECT_EQ(s[4].At(300, 200), testing_support::kLightBlue);  // under the help box
    EXPECT_TRUE(SamePixels(s[1], s[5]));
    EXPECT_TRUE(SamePixels(s[1], s[7]));          // after the quit box
    EXPECT_GT(Find(s[8], testing_support::kYellow, 5, 375, 634, 435).count, 500);  // report over it
    EXPECT_TRUE(SamePixels(s[1], s[9]));
    EXPECT_TRUE(SamePixels(s[0], s[10]));         // off: the picture as before
}

// Inserts F7 (or a typed A or a) before the key presses at the given
// positions, which must be move-mode waits, and the snap given after each
// second one, where the overlay is off again.
std::vector<std::string> WithToggles(const std::vector<std::string>& presses, std::vector<std::size_t> at,
                                     std::mt19937& random, std::vector<std::string>& snapsOfBase) {
    static const std::vector<std::string> toggles = {"F7", "A", "a"};
    std::sort(at.begin(), at.end());
    std::vector<std::string> out;
    std::size_t next = 0;
    for (std::size_t i = 0; i <= presses.size(); ++i) {
        int inserted = 0;
        while (next < at.size() && at[next] == i) {
            out.push_back(toggles[random() % toggles.size()]);
            ++next;
            ++inserted;
        }
        if (inserted > 0 && next % 2 == 0 && i < presses.size()) {
            const std::string snap = "snap:p" + std::to_string(next / 2) + ".png";
            out.push_back(snap);
            snapsOfBase[i] = snap;
        }
        if (i < presses.size()) out.push_back(presses[i]);
    }
    return out;
}

std::vector<std::string> WithSnaps(const std::vector<std::string>& presses, const std::vector<std::string>& snaps) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < presses.size(); ++i) {
        if (!snaps[i].empty()) out.push_back(snaps[i]);
        out.push_back(presses[i]);
    }
    return out;
}

// Runs a script of single key presses, then the same with an even number of
// overlay toggles at move-mode waits: the pictures with the overlay off must
// be the same, pixel for pixel, at the end and after each pair of toggles.
void ExpectNoTrace(const std::string& name, const std::vector<std::string>& presses, std::mt19937& random,
                   std::vector<std::size_t> at = {}) {
    const ProgramRun plain = RunHeadless(name + "_plain", Join(presses));
    ASSERT_EQ(plain.exitCode, 0) << plain.errors;
    const auto waits = plain.Waits();
    ASSERT_GE(waits.size(), presses.size());
    if (at.empty()) {
        std::vector<std::size_t> moveWaits;  // waits[i] takes presses[i]; the last may be the end of the script
        for (std::size_t i = 1; i < waits.size() && i <= presses.size(); ++i) {
            if ((*waits[i])["wait"].text == "move") moveWaits.push_back(i);
        }
        ASSERT_FALSE(moveWaits.empty()) << name;
        const std::size_t count = 2 * (1 + random() % 5);
        for (std::size_t k = 0; k < count; ++k) at.push_back(moveWaits[random() % moveWaits.size()]);
    }
    for (const std::size_t i : at) {
        ASSERT_LT(i, waits.size()) << name;
        ASSERT_EQ((*waits[i])["wait"].text, "move") << name << " at " << i;
    }
    std::vector<std::string> snaps(presses.size());
    const std::vector<std::string> toggled = WithToggles(presses, at, random, snaps);

    testing_support::RunSpec base{Join(WithSnaps(presses, snaps)), {"--screenshot", "end.png"}};
    testing_support::RunSpec overlay{Join(toggled), {"--screenshot", "end.png"}};
    const ProgramRun a = testing_support::RunProgram(name + "_base", base);
    const ProgramRun b = testing_support::RunProgram(name + "_overlay", overlay);
    ASSERT_EQ(a.exitCode, 0) << a.errors;
    ASSERT_EQ(b.exitCode, 0) << b.errors;
    EXPECT_FALSE(b.LastState()["showLabels"].boolean) << name;
    std::vector<std::string> pictures = {"end.png"};
    for (const std::string& s : snaps) {
        if (!s.empty()) pictures.push_back(s.substr(5));
    }
    for (const std::string& file : pictures) {
        const Picture pa = ReadPng((a.dir / file).string());
        const Picture pb = ReadPng((b.dir / file).string());
        ASSERT_FALSE(pa.Empty()) << name << " " << file;
        ASSERT_FALSE(pb.Empty()) << name << " " << file;
        EXPECT_TRUE(SamePixels(pa, pb)) << name << " " << file << ": " << Join(toggled);
    }
}

std::vector<std::string> Expand(const std::string& script) {
    std::vector<std::string> presses;
    std::size_t start = 0;
    while (start < script.size()) {
        std::size_t end = script.find(' ', start);
        if (end == std::string::npos) end = script.size();
        const std::string token = script.substr(start, end - start);
        const std::size_t star = token.find('*');
        const int times = star == std::string::npos ? 1 : std::stoi(token.substr(star + 1));
        for (int i = 0; i < times; ++i) presses.push_back(token.substr(0, star));
        start = end + 1;
    }
    return presses;
}

TEST(Overlay, SwitchedOffItLeavesNoPixelBehind) {
    std::mt19937 random(20270111);
    // Where the arrow could reach what the move mode never redraws: across the
    // dip readout, and into the legend panel's top rows after a help page.
    {
        // Far to the top right at dip 12, then the readout drawn again by F1.
        const auto presses = Expand("x Up*33 Enter +*6 Right*40 Down*46 F1 Enter Left");
        ExpectNoTrace("readout", presses, random, {127, 127, 129, 130});
    }
    {
        // Far down, then the taller clip of F1.
        const auto presses = Expand("x Enter +*6 Down*50 Left*10 F1 x Right");
        ExpectNoTrace("panel", presses, random, {58, 58, 70, 71});
    }
    // Random journeys through both modes and the boxes.
    const std::vector<std::string> keys = {
        "Left", "Right", "Up", "Down", "Left", "Right", "Up", "Down", "Left", "Right", "Up", "Down", "+", "+",
        "-", "Enter", "x", "F1", "F2", "F3", "F4", "Enter", "F5", "F6", "Up", "Down", "F10", "N", "Esc", "Home",
        "PgDn", "h", "p", "k", "m", "5"};
    for (int round = 0; round < 4; ++round) {
        std::vector<std::string> presses = {"x", "Enter"};
        for (int i = 0; i < 300; ++i) presses.push_back(keys[random() % keys.size()]);
        ExpectNoTrace("random_" + std::to_string(round), presses, random);
    }
}

}  // namespace
