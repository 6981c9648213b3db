// Practice runs of the headless program, driven by key scripts made from the
// set's own tasks, and checked through the trace.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "default_scene.hpp"
#include "gfx/graph.hpp"
#include "lang/language.hpp"
#include "lang/text.hpp"
#include "model/practice.hpp"
#include "png_read.hpp"
#include "run_program.hpp"

namespace {

namespace mp = model::practice;
using testing_support::Json;
using testing_support::ProgramRun;
using testing_support::RunHeadless;

// The keys that answer one task, right or wrong. A made fault is moved with
// a step of 1, which `stepOne` sets first.
std::string TaskKeys(const mp::Task& t, bool right, bool stepOne) {
    std::string keys;
    if (t.kind == mp::TaskKind::name) {
        const mp::Questions q = mp::QuestionsOf(t);
        for (int i = 0; i < q.count; ++i) {
            const mp::Question question = q.items[static_cast<std::size_t>(i)];
            const int answer = mp::RightAnswer(t, question);
            keys += std::to_string(right ? answer : answer % mp::OptionCount(question) + 1) + " ";
        }
    } else if (right) {
        if (stepOne) keys += "- ";
        if (t.strikeSlip != 0) keys += (t.strikeSlip > 0 ? "Right*" : "Left*") + std::to_string(std::abs(t.strikeSlip)) + " ";
        if (t.dipSlip != 0) keys += (t.dipSlip > 0 ? "Down*" : "Up*") + std::to_string(std::abs(t.dipSlip)) + " ";
        keys += "Enter ";
    } else {
        keys += "Enter ";  // no movement
    }
    return keys + "x ";  // past the mark
}

std::string SetKeys(int set, bool right, int tasks = mp::kTasks) {
    mp::TaskSet all;
    mp::GenerateSet(set, all);
    std::string keys;
    for (int i = 0; i < tasks; ++i) keys += TaskKeys(all[static_cast<std::size_t>(i)], right, i == 1);
    return keys;
}

std::vector<const Json*> Records(const ProgramRun& run) {
    std::vector<const Json*> out;
    for (const Json& r : run.trace) {
        if (r.Has("practice")) out.push_back(&r["practice"]);
    }
    return out;
}

std::vector<std::string> Kinds(const ProgramRun& run) {
    std::vector<std::string> kinds;
    for (const Json* w : run.Waits()) kinds.push_back((*w)["wait"].text);
    return kinds;
}

int Count(const std::vector<std::string>& kinds, const std::string& kind) {
    return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
}

// The scene fields that practice must leave as it found them.
std::string SceneOf(const Json& s) {
    std::string out;
    for (const char* f : {"blockWidth", "blockHeight", "depthDx", "hangingWallX", "dipAngle", "strikeSlip", "dipSlip",
                          "stepSize", "strikeShiftX", "dipShiftY", "faultOffset"}) {
        out += std::string(f) + "=" + std::to_string(s[f].Int()) + " ";
    }
    for (const char* f : {"showBedding", "showHiddenLines", "showLabels"}) {
        out += std::string(f) + "=" + (s[f].boolean ? "1 " : "0 ");
    }
    return out;
}

TEST(PracticeJourney, ASetAnsweredRightScoresTenOfTen) {
    // The snaps give the ARM build's comparison of kept runs pictures of a question, a mark and the score.
    const ProgramRun run = RunHeadless("practice_right", "x snap:question.png 1 2 2 snap:mark.png " +
                                                             SetKeys(42, true).substr(6) + "snap:score.png x",
                                       {"--practice", "42"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<const Json*> records = Records(run);
    ASSERT_EQ(records.size(), 11u);
    mp::TaskSet tasks;
    mp::GenerateSet(42, tasks);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const Json& r = *records[i];
        EXPECT_EQ(r["set"].Int(), 42);
        EXPECT_EQ(r["task"].Int(), static_cast<int>(i + 1));
        EXPECT_EQ(r["kind"].text, i % 2 == 0 ? "name" : "make");
        EXPECT_EQ(r["dip"].Int(), tasks[i].dip);
        EXPECT_EQ(r["strikeSlip"].Int(), tasks[i].strikeSlip);
        EXPECT_EQ(r["dipSlip"].Int(), tasks[i].dipSlip);
        EXPECT_TRUE(r["right"].boolean) << i + 1;
    }
    EXPECT_EQ((*records[10])["score"].Int(), 10);
    EXPECT_EQ((*records[10])["of"].Int(), 10);

    const std::vector<std::string> kinds = Kinds(run);
    EXPECT_EQ(Count(kinds, "mark"), 10);
    EXPECT_EQ(Count(kinds, "score"), 1);
    EXPECT_EQ(kinds.front(), "title");
    EXPECT_EQ(kinds.back(), "dip");
    // Practice starts at the start scene and gives it back.
    EXPECT_EQ(SceneOf(run.LastState()), "blockWidth=90 blockHeight=90 depthDx=36 hangingWallX=115 dipAngle=45 "
                                        "strikeSlip=0 dipSlip=0 stepSize=2 strikeShiftX=0 dipShiftY=0 faultOffset=90 "
                                        "showBedding=1 showHiddenLines=0 showLabels=0 ");
    // At each mark the labels and the fault-plane view are on; at each question they are off.
    for (const Json* w : run.Waits("mark")) {
        EXPECT_TRUE((*w)["state"]["showLabels"].boolean);
        EXPECT_EQ((*w)["state"]["showView"].Int(), 1);
    }
    for (const Json* w : run.Waits("question")) {
        EXPECT_FALSE((*w)["state"]["showLabels"].boolean);
        EXPECT_EQ((*w)["state"]["showView"].Int(), 0);
    }
    EXPECT_EQ(run.LastState()["showView"].Int(), 0);
}

TEST(PracticeJourney, ASetAnsweredWrongFromF12ScoresNothingAndPutsTheSceneBack) {
    const std::string before = "x Down*5 F5 Enter F2 F4 ";
    const ProgramRun run = RunHeadless("practice_wrong", before + "snap:before.png F12 4 2 Enter " +
                                                             SetKeys(42, false) + "x snap:after.png");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::string> kinds = Kinds(run);
    EXPECT_EQ(Count(kinds, "practiceSet"), 3);  // before 4, 2 and Enter
    const std::vector<const Json*> records = Records(run);
    ASSERT_EQ(records.size(), 11u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_FALSE((*records[i])["right"].boolean) << i + 1;
    EXPECT_EQ((*records[10])["score"].Int(), 0);
    EXPECT_EQ((*records[10])["of"].Int(), 10);
    // Make-it tasks answered without a movement: no classes, and the rake only where one was asked.
    const Json& make = (*records[1])["answers"];
    EXPECT_EQ(make["geometric"].Int(), 0);
    EXPECT_TRUE(make["strikeSense"].IsNull());

    const std::vector<const Json*> dips = run.Waits("dip");
    ASSERT_GE(dips.size(), 2u);
    const Json& last = run.LastState();
    EXPECT_EQ(kinds.back(), "dip");
    EXPECT_EQ(last["dipAngle"].Int(), 50);
    EXPECT_EQ(last["blockWidth"].Int(), 91);
    EXPECT_TRUE(last["showHiddenLines"].boolean);
    // The dip mode's state before F12 is the one after the score.
    const Json& atF12 = (*dips[dips.size() - 2])["state"];
    EXPECT_EQ(SceneOf(atF12), SceneOf(last));
    // And the screen too.
    const testing_support::Picture shownBefore = testing_support::ReadPng((run.dir / "before.png").string());
    const testing_support::Picture shownAfter = testing_support::ReadPng((run.dir / "after.png").string());
    ASSERT_FALSE(shownBefore.Empty());
    EXPECT_EQ(shownBefore.pixels, shownAfter.pixels);
}

TEST(PracticeJourney, EscAndYShowTheScoreSoFar) {
    mp::TaskSet tasks;
    mp::GenerateSet(99999, tasks);
    // Three tasks, the third wrong; Esc and N go on with task 4, whose first answer is
    // given; then Esc and Y end practice.
    const std::string keys = "x " + SetKeys(99999, true, 2) + TaskKeys(tasks[2], false, false) + "Esc N 1 Esc Y x";
    const ProgramRun run = RunHeadless("practice_esc", keys, {"--practice=99999"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<const Json*> records = Records(run);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ((*records[3])["score"].Int(), 2);
    EXPECT_EQ((*records[3])["of"].Int(), 3);
    const std::vector<std::string> kinds = Kinds(run);
    EXPECT_EQ(Count(kinds, "endPractice"), 2);
    EXPECT_EQ(Count(kinds, "score"), 1);
    EXPECT_EQ(kinds.back(), "dip");
    EXPECT_EQ(run.LastState()["dipAngle"].Int(), 45);
}

TEST(PracticeJourney, F10AndYQuitInTheMiddle) {
    const ProgramRun run = RunHeadless("practice_quit", "x " + SetKeys(1, true, 2) + "F10 N 1 F10 y", {"--practice", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<const Json*> records = Records(run);
    ASSERT_EQ(records.size(), 2u);  // the two tasks answered, and no score
    const std::vector<std::string> kinds = Kinds(run);
    EXPECT_EQ(Count(kinds, "quit"), 2);
    EXPECT_EQ(kinds.back(), "quit");
    EXPECT_EQ(Count(kinds, "score"), 0);
    EXPECT_EQ(run.trace.back()["exit"].Int(), 0);
    EXPECT_FALSE(run.trace[run.trace.size() - 2].Has("end"));  // ended by the quit, not by the script
}

// Keys that have no meaning in a question change nothing; F1 shows the practice page.
TEST(PracticeJourney, QuestionsTakeOnlyDigitsAndTheCommonKeys) {
    const ProgramRun run = RunHeadless("practice_keys", "x Enter Right F7 4 F1 x 1", {"--practice", "42"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<const Json*> questions = run.Waits("question");
    ASSERT_EQ(questions.size(), 7u);  // six keys that do not answer, then the second question
    for (std::size_t i = 1; i < 6; ++i) {
        EXPECT_EQ(SceneOf((*questions[i])["state"]), SceneOf((*questions[0])["state"]));
    }
    const std::vector<const Json*> help = run.Waits("help");
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ((*help[0])["state"]["helpPage"].Int(), 8);
    EXPECT_TRUE(Records(run).empty());
}

// Enter without a number takes the set from the clock: the same run picks the same set.
TEST(PracticeJourney, EnterAloneTakesTheSetFromTheClock) {
    const std::string keys = "x F12 Backspace 0 Enter Enter 1";
    const ProgramRun first = RunHeadless("practice_clock_1", keys);
    const ProgramRun second = RunHeadless("practice_clock_2", keys);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_EQ(first.Beeps(), 2);  // Backspace with nothing typed, and set 0
    const std::vector<const Json*> waits = first.Waits("question");
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(Kinds(first), Kinds(second));
    EXPECT_EQ(SceneOf(first.LastState()), SceneOf(second.LastState()));
    // One beep more stands the clock 100 ms later: another set.
    const ProgramRun later = RunHeadless("practice_clock_3", "x F12 Backspace Backspace 0 Enter Enter 1");
    ASSERT_EQ(later.exitCode, 0) << later.errors;
    EXPECT_NE(SceneOf(later.LastState()), SceneOf(first.LastState()));
}

TEST(PracticeJourney, EscAtTheSetPromptGoesBack) {
    const ProgramRun run = RunHeadless("practice_back", "x Down F12 7 Esc");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Kinds(run), (std::vector<std::string>{"title", "dip", "dip", "practiceSet", "practiceSet", "dip"}));
    EXPECT_EQ(run.LastState()["dipAngle"].Int(), 46);
}

// ------------------------------------------------------- what the screens say

// The pixels that these lines cover, drawn 20 pixels apart from (20, y) of the
// drawing viewport in the given colour and the language's glyphs.
std::vector<bool> LinePixels(const std::vector<std::string>& lines, int y, int colour, lang::Language language) {
    testing_support::StartMainFrameGraphics();
    gfx::setcharset(language == lang::Language::en ? gfx::Charset::cp437 : gfx::Charset::utf8);
    gfx::setcolor(colour);
    for (const std::string& line : lines) {
        gfx::outtextxy(20, y, line);
        y += 20;
    }
    std::vector<bool> covered;
    for (const std::uint8_t c : gfx::screen()) covered.push_back(c == colour);
    gfx::clearviewport();
    gfx::setcharset(gfx::Charset::cp437);
    return covered;
}

// The pixels of a colour between two screen rows that differ from the lines';
// -1 when the colour is not there at all.
int Differing(const testing_support::Picture& shot, const std::vector<bool>& expected, std::uint32_t colour, int top,
              int bottom) {
    int wrong = 0, drawn = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 5; x <= 635; ++x) {
            const bool here = shot.At(x, y) == colour;
            wrong += here != expected[static_cast<std::size_t>(y * shot.width + x)];
            drawn += here;
        }
    }
    return drawn == 0 ? -1 : wrong;
}

// A mark's text in lines of 75 characters, as the screen splits it in the language.
std::vector<std::string> MarkLines(std::string_view text, lang::Language language) {
    lang::Choose(language);
    std::array<std::string_view, 2> lines{};
    const int n = mp::SplitLines(text, mp::kLineWidth, lines);
    std::vector<std::string> out(lines.begin(), lines.begin() + std::min(n, 2));
    lang::Choose(lang::Language::en);
    return out;
}

std::string Tr(lang::Language language, std::string_view english, std::string_view context = {}) {
    return std::string(lang::TranslateInto(language, english, context));
}

class MakeItScreens : public testing::TestWithParam<int> {};

// Task 2 of set 42 made as asked (14 units away from you, 10 up, step 1):
// while it is made, the parts and the step under the instruction; at the
// mark, the fault in the report's own words, above the report that names it so.
TEST_P(MakeItScreens, ReadoutMarkAndReportSayTheSame) {
    const auto language = static_cast<lang::Language>(GetParam());
    const std::string code(lang::CodeOf(language));
    const ProgramRun run = RunHeadless("practice_make_it_" + code,
                                       "x 1 2 2 x snap:asked.png - Right*14 Up*10 snap:made.png Enter snap:mark.png",
                                       {"--practice", "42", "--lang", code});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const testing_support::Picture asked = testing_support::ReadPng((run.dir / "asked.png").string());
    const testing_support::Picture made = testing_support::ReadPng((run.dir / "made.png").string());
    const testing_support::Picture mark = testing_support::ReadPng((run.dir / "mark.png").string());
    ASSERT_FALSE(asked.Empty() || made.Empty() || mark.Empty());

    const std::string instruction = Tr(language, "Make a fault that is ") + Tr(language, "LEFT SLIP with a REVERSE part") +
                                    Tr(language, ", rake about ") + "35\xF8.";
    EXPECT_EQ(Differing(made, LinePixels({instruction}, 350, 14, language), testing_support::kYellow, 375, 395), 0);
    // The readout, white under the hint, as the block moves; no rake in it.
    const std::string readout = Tr(language, "Strike slip: ", "readout") + "14" + Tr(language, " units", "readout") +
                                Tr(language, " away from you", "readout") + Tr(language, "   Dip slip: ", "readout") + "10" +
                                Tr(language, " units", "readout") + Tr(language, " up", "readout") +
                                Tr(language, "   Step: ", "readout") + "1";
    const std::string atRest = Tr(language, "Strike slip: ", "readout") + "0" + Tr(language, " units", "readout") +
                               Tr(language, "   Dip slip: ", "readout") + "0" + Tr(language, " units", "readout") +
                               Tr(language, "   Step: ", "readout") + "2";
    EXPECT_EQ(Differing(made, LinePixels({readout}, 390, 15, language), testing_support::kWhite, 418, 432), 0);
    EXPECT_EQ(Differing(asked, LinePixels({atRest}, 390, 15, language), testing_support::kWhite, 418, 432), 0);
    if (language == lang::Language::en) {
        EXPECT_EQ(readout, "Strike slip: 14 units away from you   Dip slip: 10 units up   Step: 1");
    }

    const std::string words = Tr(language, "LEFT SLIP with a REVERSE part");
    const std::string right = Tr(language, "Right: ") + words + Tr(language, ", rake ") + "36\xF8.";
    EXPECT_EQ(Differing(mark, LinePixels({right}, 330, 10, language), testing_support::kLightGreen, 355, 375), 0);
    const std::vector<std::string> report = {
        Tr(language, "Rake of net slip: ") + "36\xF8",
        Tr(language, "According to geometrical classification  Fault is ") + Tr(language, "DIAGONAL SLIP"),
        Tr(language, "According to genetic classification  Fault is ") + words};
    EXPECT_EQ(Differing(mark, LinePixels(report, 350, 14, language), testing_support::kYellow, 376, 438), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, MakeItScreens, testing::Range(0, lang::kLanguageCount),
                         [](const testing::TestParamInfo<int>& p) {
                             return std::string(lang::CodeOf(static_cast<lang::Language>(p.param)));
                         });

// Answered DIP SLIP for a strike slip, the reason says how the picture drew
// the block: higher for one moved away from you, lower for one moved towards
// you, as the scene's shift along the strike has it; and nothing of which way.
TEST(PracticeMarkJourney, TheBedsLookAsTheyAreDrawn) {
    struct Case {
        int set;
        const char* keys;
        int dip, strikeSlip;
        const char* looks;
    };
    const Case cases[] = {{42, "x 1 1 snap:mark.png", 102, 36, "higher"}, {1, "x 2 1 snap:mark.png", 57, -34, "lower"}};
    for (const Case& c : cases) {
        const ProgramRun run = RunHeadless("practice_beds_" + std::to_string(c.set), c.keys, {"--practice", std::to_string(c.set)});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const std::vector<const Json*> questions = run.Waits("question");
        ASSERT_EQ(questions.size(), 3u);
        const Json& s = (*questions[1])["state"];
        ASSERT_EQ(s["dipAngle"].Int(), c.dip);
        ASSERT_EQ(s["strikeSlip"].Int(), c.strikeSlip);
        EXPECT_EQ(s["strikeShiftY"].Int() < 0, std::string(c.looks) == "higher");  // up the screen
        const std::string text = std::string("No: the right block moved level, along the strike; the beds only look ") +
                                 c.looks + " on the front face: STRIKE SLIP.";
        const testing_support::Picture shot = testing_support::ReadPng((run.dir / "mark.png").string());
        ASSERT_FALSE(shot.Empty());
        EXPECT_EQ(Differing(shot, LinePixels(MarkLines(text, lang::Language::en), 370, 12, lang::Language::en),
                            testing_support::kLightRed, 396, 438),
                  0)
            << c.set;
    }
}

// Ended early, the score lists what was answered, and of the other tasks
// their number and kind alone: the same rows for every set.
TEST(PracticeJourney, EndedEarlyTheScoreKeepsTheAnswers) {
    std::vector<testing_support::Picture> shots;
    for (const auto& [set, keys] : {std::pair{42, "x Esc Y snap:score.png"}, std::pair{1, "x Esc Y snap:score.png"},
                                    std::pair{99999, "x Esc Y snap:score.png"}, std::pair{42, "x 2 2 1 x Esc Y snap:score.png"}}) {
        const ProgramRun run = RunHeadless("practice_early_" + std::to_string(shots.size()), keys, {"--practice", std::to_string(set)});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.Waits("score").size(), 1u);
        shots.push_back(testing_support::ReadPng((run.dir / "score.png").string()));
        ASSERT_FALSE(shots.back().Empty());
    }
    // The score box's text rows: a task's row from y = 65 + 16 * (2 + task), centred on it.
    const auto sameRows = [](const testing_support::Picture& a, const testing_support::Picture& b, int first, int last) {
        for (int y = 65 + 16 * (2 + first) - 6; y <= 65 + 16 * (2 + last) + 6; ++y) {
            for (int x = 80; x <= 570; ++x) {
                if (a.At(x, y) != b.At(x, y)) return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(sameRows(shots[0], shots[1], 1, 10));
    EXPECT_TRUE(sameRows(shots[0], shots[2], 1, 10));
    // Task 1 answered: its row shows it; the others as before.
    EXPECT_FALSE(sameRows(shots[0], shots[3], 1, 1));
    EXPECT_TRUE(sameRows(shots[0], shots[3], 2, 10));
}

TEST(PracticeOptions, BadSetNumbersAreBadOptions) {
    int n = 0;  // each run its own directory, as kept runs must be
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--practice", "0"},
                                               {"--practice", "100000"},
                                               {"--practice", "4x"},
                                               {"--practice=+5"},
                                               {"--practice="},
                                               {"--worksheet", "42"},
                                               {"--output", "d"},
                                               {"--worksheet", "0", "--output", "d"},
                                               {"--marker"}}) {
        const ProgramRun run = RunHeadless("practice_options_" + std::to_string(++n), "x", args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_NE(run.errors.find("faultblock: "), std::string::npos);
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

}  // namespace
