// Whole runs of the program, headless, driven by key scripts and checked
// through the trace it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "model/practice.hpp"
#include "model/projection.hpp"
#include "png_read.hpp"
#include "run_program.hpp"

namespace {

using testing_support::Json;
using testing_support::ProgramRun;
using testing_support::RunHeadless;

// Reduces a run to the names of its waits in trace order, so a test can compare the whole path
// through the screens in one expression. The pointers from Waits() lead into run.trace, so they
// are good for as long as the run itself lives.
std::vector<std::string> WaitKinds(const ProgramRun& run) {
    std::vector<std::string> kinds;
    for (const Json* w : run.Waits()) kinds.push_back((*w)["wait"].text);
    return kinds;
}

// Gives a reference into the wait record, not a copy. Calling it on an element of a temporary
// Waits() vector still works, because the record belongs to the run and outlives that vector.
const Json& State(const Json* wait) { return (*wait)["state"]; }

TEST(FirstPass, StartsInTheDipModeWithTheStartScene) {
    // One key gives two waits: a wait is recorded before its key is read, so the title consumes
    // the x and the dip mode is left waiting when the script ends.
    const ProgramRun run = RunHeadless("first_pass", "x");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(WaitKinds(run), (std::vector<std::string>{"title", "dip"}));

    const Json& title = State(run.Waits()[0]);
    // Null marks a field that has no value yet. At the title the fault offset and the back colour
    // are still unset, while the step size already holds 4; by the first dip wait it is 2.
    EXPECT_TRUE(title["faultOffset"].IsNull());
    EXPECT_TRUE(title["backColor"].IsNull());
    EXPECT_EQ(title["stepSize"].Int(), 4);

    const Json& s = State(run.Waits()[1]);
    EXPECT_EQ(s["blockWidth"].Int(), 90);
    EXPECT_EQ(s["blockHeight"].Int(), 90);
    EXPECT_EQ(s["depthDx"].Int(), 36);
    EXPECT_EQ(s["depthDy"].Int(), 36);
    EXPECT_EQ(s["hangingWallX"].Int(), 115);
    EXPECT_EQ(s["hangingWallY"].Int(), 150);
    EXPECT_EQ(s["dipAngle"].Int(), 45);
    EXPECT_EQ(s["dipComplement"].number, 45.0L);
    EXPECT_EQ(s["strikeLineAngle"].number, 135.0L);
    // The expected numbers fit block height times the tangent of the dip complement: 90 * tan(45°)
    // = 90 here, and 90 * tan(-20°) = -32.8, so -33, at the upper dip limit tested below.
    EXPECT_EQ(s["faultOffset"].Int(), 90);
    EXPECT_EQ(s["stepSize"].Int(), 2);
    EXPECT_EQ(s["backColor"].Int(), 8);
    EXPECT_TRUE(s["showBedding"].boolean);
    EXPECT_FALSE(s["showHiddenLines"].boolean);
    EXPECT_FALSE(s["showLabels"].boolean);
    EXPECT_EQ(s["showView"].Int(), 0);
    EXPECT_TRUE(s["lastKey"].IsNull());
    EXPECT_TRUE(s["hangingWallOutline"].IsNull());
    EXPECT_EQ(s["footwallOutline"][4][0].Int(), 205);  // vertex 5
    EXPECT_EQ(s["beddingLayers"][3]["traceOffset"].Int(), 90);

    // The wait record comes first, then the end of the script, then the exit code.
    ASSERT_GE(run.trace.size(), 2u);
    // The size assertion has to come first: size() is unsigned, so on a shorter trace size() - 2
    // would wrap round to a huge index.
    EXPECT_EQ(run.trace[run.trace.size() - 2]["end"].text, "keys");
    EXPECT_EQ(run.trace.back()["exit"].Int(), 0);
}

TEST(Trace, EveryWaitCarriesTheWholeSceneStateByName) {
    // The keys leave the title, enter the move mode, move one step, open the help and close it
    // again. The run therefore ends at a move wait that follows a help page, which is what fills
    // the help fields checked below.
    const ProgramRun run = RunHeadless("trace_fields", "x Enter Right F1 x");
    const std::vector<std::string> fields = {
        "blockWidth", "blockHeight", "depthDx", "depthDy", "footwallX", "footwallY", "hangingWallX",
        "hangingWallY", "faultOffset", "footwallOutline", "hangingWallOutline", "beddingLayers", "dipAngle",
        "dipComplement", "strikeLineAngle", "strikeSlip", "dipSlip", "stepSize", "strikeShiftX", "strikeShiftY",
        "dipShiftX", "dipShiftY", "rakeAngle", "classGeometric", "classGenetic", "drawColor", "backColor",
        "panelColor", "layerColors", "beddingPatternBase", "showBedding", "showHiddenLines", "showLabels", "showView", "enterDipMode",
        "quitRequested", "lastKey", "helpPage", "helpFileOpen", "helpPageBuffer", "graphMode"};
    for (const Json* wait : run.Waits()) {
        const Json& s = State(wait);
        // Equal counts together with a successful lookup of each listed name mean that the two
        // sets of names are the same. A field added to the trace fails here until it is listed
        // too, and a field that is null still counts as present.
        EXPECT_EQ(s.fields.size(), fields.size());
        for (const std::string& f : fields) EXPECT_TRUE(s.Has(f)) << f;
    }
    // At the last wait (move mode, after the help page) every field is set.
    const Json& s = run.LastState();
    for (const std::string& f : fields) EXPECT_FALSE(s[f].IsNull()) << f;
    ASSERT_EQ(s["hangingWallOutline"].items.size(), 8u);
    for (const Json& vertex : s["hangingWallOutline"].items) EXPECT_EQ(vertex.items.size(), 2u);
    // The block rests at (115, 150), so a shift of (1, -1) puts its first vertex at (116, 149).
    EXPECT_EQ(s["hangingWallOutline"][0][0].Int(), 116);  // one step right: shift (1, -1)
    EXPECT_EQ(s["hangingWallOutline"][0][1].Int(), 149);
    ASSERT_EQ(s["beddingLayers"].items.size(), 4u);
    EXPECT_EQ(s["beddingLayers"][1]["depth"].Int(), 30);
    EXPECT_EQ(s["beddingLayers"][1]["anchorX"].Int(), 205);
    EXPECT_EQ(s["layerColors"][0].Int(), 10);
    EXPECT_EQ(s["graphMode"].Int(), 2);
    // One Right is pure strike slip, geometric class 2, and the page is the class plus one. The
    // Report cases below keep to the same relation.
    EXPECT_EQ(s["helpPage"].Int(), 3);
    // 885 bytes is the size of one page record, the same length that the help tests read from the
    // file.
    EXPECT_EQ(s["helpPageBuffer"].text.size(), 885u);
    EXPECT_EQ(s["classGeometric"].Int(), 2);
    EXPECT_EQ(s["lastKey"].Int(), 59);  // F1, as its scan code
}

// Were any part of F1 left over after the title, the dip mode would read it and a further wait
// would follow "dip".
TEST(FirstPass, AnExtendedKeyDismissesTheTitleWhole) {
    const ProgramRun run = RunHeadless("title_extended", "F1");
    EXPECT_EQ(WaitKinds(run), (std::vector<std::string>{"title", "dip"}));
}

// One key script and the exact waits it must produce. The name becomes part of both the run's name
// and the test's name, so it has to be unique and, by GoogleTest's rule, made of letters, digits
// and underscores.
struct QuitCase {
    const char* name;
    const char* keys;
    std::vector<std::string> waits;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// QuitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

class QuitConfirmation : public testing::TestWithParam<QuitCase> {};

TEST_P(QuitConfirmation, ReturnsToTheModeWhereF10WasPressed) {
    const QuitCase& c = GetParam();
    const ProgramRun run = RunHeadless(std::string("quit_") + c.name, c.keys);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(WaitKinds(run), c.waits);
}

// Each key that is read adds one wait, except a yes, which ends the program. In "ignored", a and
// the second F10 each bring the question up again, giving three quit waits before N returns to the
// dip mode; in "dip_yes" the quit wait is the last one.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuitConfirmation,
    testing::Values(QuitCase{"dip_no", "x F10 N", {"title", "dip", "quit", "dip"}},
                    QuitCase{"dip_lower_n", "x F10 n", {"title", "dip", "quit", "dip"}},
                    QuitCase{"dip_esc", "x F10 Esc", {"title", "dip", "quit", "dip"}},
                    QuitCase{"dip_yes", "x F10 Y Enter", {"title", "dip", "quit"}},
                    QuitCase{"move_no", "x Enter F10 N", {"title", "dip", "move", "quit", "move"}},
                    QuitCase{"move_esc", "x Enter F10 Esc", {"title", "dip", "move", "quit", "move"}},
                    QuitCase{"move_yes", "x Enter F10 y Enter", {"title", "dip", "move", "quit"}},
                    // Other keys are ignored, F10 included; each is a new key press.
                    QuitCase{"ignored", "x F10 a F10 N", {"title", "dip", "quit", "quit", "quit", "dip"}},
                    // An extended key is no letter: Shift+F6 has the scan code of Y and
                    // scan code 110 is n's, yet neither answers.
                    QuitCase{"shift_f6", "x F10 Shift+F6 N", {"title", "dip", "quit", "quit", "dip"}},
                    QuitCase{"ext_110", "x F10 ext:110 N", {"title", "dip", "quit", "quit", "dip"}},
                    // Typed letters act as keys: D is F10 in the dip mode, d in the move mode.
                    QuitCase{"typed_D", "x D N", {"title", "dip", "quit", "dip"}},
                    QuitCase{"typed_lower_d_dip", "x d", {"title", "dip", "dip"}},
                    QuitCase{"typed_d_move", "x Enter d N", {"title", "dip", "move", "quit", "move"}}),
    [](const testing::TestParamInfo<QuitCase>& p) { return std::string(p.param.name); });

// The two Enters after Y are there to be left over. An "end" record is written when the script
// runs out, so its absence shows that Y itself ended the program. Instantiated cases above run as
// Answers/QuitConfirmation, so the shared suite name does not clash.
TEST(QuitConfirmation, YesEndsAtOnceWithExitCodeZero) {
    const ProgramRun run = RunHeadless("quit_yes_end", "x Enter F10 Y Enter Enter");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.trace.back()["exit"].Int(), 0);
    for (const Json& r : run.trace) EXPECT_FALSE(r.Has("end")) << "the script was not used up";
}

TEST(DipMode, LimitsBeepAndHold) {
    // The dip starts at 45, so 33 presses of Up reach 12 and the 34th is refused with a beep.
    ProgramRun run = RunHeadless("dip_low", "x Up*33 Up");
    EXPECT_EQ(run.LastState()["dipAngle"].Int(), 12);
    EXPECT_EQ(run.Beeps(), 1);
    // Index 0 is the title and index 1 the dip wait before the first Up, so index 34 is the state
    // after the 33rd. The limit was reached by an accepted press, and the refused one changed
    // nothing.
    EXPECT_EQ(State(run.Waits()[34])["dipAngle"].Int(), 12);

    // 45 + 65 = 110 is the upper limit. Beyond 90 the complement turns negative, 90 - 110 = -20,
    // and the fault offset changes sign with it.
    run = RunHeadless("dip_high", "x Down*65 Down");
    EXPECT_EQ(run.LastState()["dipAngle"].Int(), 110);
    EXPECT_EQ(run.LastState()["dipComplement"].number, -20.0L);
    EXPECT_EQ(run.LastState()["faultOffset"].Int(), -33);
    EXPECT_EQ(run.Beeps(), 1);
}

// The depth values fit two fifths of the block size as a whole number: 91 gives 36.4 and stays at
// 36, 93 gives 37.2 and becomes 37, and the lower bound of 10 gives 4. That is why one F5 leaves
// the depth unchanged and three are needed to see it move.
TEST(DipMode, F5GrowsTheBlocksAndTheDepthFollows) {
    ProgramRun run = RunHeadless("f5_once", "x F5");
    const Json& s = run.LastState();
    EXPECT_EQ(s["blockWidth"].Int(), 91);
    EXPECT_EQ(s["blockHeight"].Int(), 91);
    EXPECT_EQ(s["depthDx"].Int(), 36);
    EXPECT_EQ(s["hangingWallX"].Int(), 116);

    run = RunHeadless("f5_thrice", "x F5 ? F5");  // ? is F5 typed
    EXPECT_EQ(run.LastState()["blockWidth"].Int(), 93);
    EXPECT_EQ(run.LastState()["depthDy"].Int(), 37);
    EXPECT_EQ(run.LastState()["hangingWallX"].Int(), 118);
}

TEST(DipMode, BlockSizeIsBounded) {
    // 90 + 160 = 250: the next F5 is refused; 90 - 80 = 10: the next F6 is refused.
    ProgramRun run = RunHeadless("f5_bound", "x F5*160 F5");
    EXPECT_EQ(run.LastState()["blockHeight"].Int(), 250);
    EXPECT_EQ(run.Beeps(), 1);
    // Both presses past the bound must beep, which shows that a refusal repeats and is not
    // reported just once.
    run = RunHeadless("f6_bound", "x F6*80 F6 F6");
    EXPECT_EQ(run.LastState()["blockHeight"].Int(), 10);
    EXPECT_EQ(run.LastState()["depthDx"].Int(), 4);
    EXPECT_EQ(run.Beeps(), 2);
}

TEST(MoveMode, StepSizeLimitsAndCounting) {
    ProgramRun run = RunHeadless("plus", "x Enter +*6 +");
    // Among the move waits, index 0 is the entry to the mode and index n the state after the n-th
    // key. Six presses raise the step from 2 to 8, and the seventh is refused.
    EXPECT_EQ(State(run.Waits("move")[6])["stepSize"].Int(), 8);
    EXPECT_EQ(run.Beeps(), 1);

    run = RunHeadless("minus", "x Enter - -");
    EXPECT_EQ(run.LastState()["stepSize"].Int(), 1);
    EXPECT_EQ(run.Beeps(), 1);

    run = RunHeadless("counting", "x Enter Right + + Right");
    // Slip adds up by the step in force at each press: 2 for the first Right, then 4 once the step
    // has been raised twice, 6 together.
    EXPECT_EQ(run.LastState()["strikeSlip"].Int(), 6);
}

TEST(MoveMode, TypedLettersActAsKeys) {
    // m is Right, p is Down, q (PgDn) is ignored, g is Home (back to rest),
    // a digit is ignored, K is Left. Each read is a wait of the mode.
    const ProgramRun run = RunHeadless("letters", "x Enter m p q g 5 K");
    const auto waits = run.Waits("move");
    // One wait on entry and one for each of the six keys, so waits[i] below is the state after the
    // i-th key, ignored keys included.
    ASSERT_EQ(waits.size(), 7u);
    EXPECT_EQ(State(waits[1])["strikeSlip"].Int(), 2);
    EXPECT_EQ(State(waits[2])["dipSlip"].Int(), 2);
    // Typed letters are read as capitals, so q is recorded as 81, the code of Q and also the scan
    // code of PgDn. In the same way g gives 71, the code of Home, and K gives 75, the code of
    // Left.
    EXPECT_EQ(State(waits[3])["lastKey"].Int(), 81);
    EXPECT_EQ(State(waits[3])["dipSlip"].Int(), 2);
    EXPECT_EQ(State(waits[4])["lastKey"].Int(), 71);
    EXPECT_EQ(State(waits[4])["strikeSlip"].Int(), 0);
    EXPECT_EQ(State(waits[4])["dipSlip"].Int(), 0);
    EXPECT_EQ(State(waits[5])["lastKey"].Int(), 53);  // the ignored digit was read
    EXPECT_EQ(State(waits[5])["strikeSlip"].Int(), 0);
    EXPECT_EQ(State(waits[6])["lastKey"].Int(), 75);
    EXPECT_EQ(State(waits[6])["strikeSlip"].Int(), -2);
}

// The fields that place the moved block, compared whole.
std::string Placed(const Json& s) {
    // Flattens the slips, the shifts and every outline vertex into one string, so a single
    // comparison covers the whole placement and a failure prints both sides. It suits states of
    // the move mode, as the outline is still null at the first dip wait.
    std::string text;
    for (const char* field : {"strikeSlip", "dipSlip", "strikeShiftX", "strikeShiftY", "dipShiftX", "dipShiftY"})
        text += std::string(field) + "=" + std::to_string(s[field].Int()) + " ";
    for (const Json& vertex : s["hangingWallOutline"].items)
        text += std::to_string(vertex[0].Int()) + "," + std::to_string(vertex[1].Int()) + " ";
    return text;
}

// Home puts the block back at rest as if moved there, and beeps when it is
// there already; Backspace undoes the last movement key, one level, by the
// step that key took, and beeps when there is nothing to undo.
TEST(MoveMode, HomeGoesBackToRestAndBackspaceUndoesTheLastMovement) {
    const ProgramRun run = RunHeadless(
        "home_backspace", "x Enter Right*3 Down*2 Home Home Backspace Backspace Left + Backspace Home Backspace");
    const auto waits = run.Waits("move");
    // The entry wait and fourteen keys. Index 6 is the first Home, 7 the refused second one, 8 and
    // 9 the two Backspaces, 10 Left, 11 the plus, 12 Backspace, 13 Home and 14 the last Backspace.
    ASSERT_EQ(waits.size(), 15u);
    const ProgramRun atRest = RunHeadless("home_rest", "x Enter");
    const ProgramRun moved = RunHeadless("home_moved", "x Enter Right*3 Down*2");
    // The expected placements come from separate runs that use neither Home nor Backspace, so an
    // error in either key cannot hide in both sides of the comparison.
    const std::string rest = Placed(atRest.LastState()), there = Placed(moved.LastState());
    struct After {
        std::size_t wait;
        std::string placed;
        int beeps;  // so far
    };
    // Wait 12 is the telling one: Left was taken at step 2 and the step is 3 by then, yet
    // Backspace must add back 2, from 4 to 6, not to 7. Wait 14 shows that Home counts as a
    // movement and can be undone like the others.
    for (const After& a : {After{6, rest, 0}, After{7, rest, 1}, After{8, there, 1}, After{9, there, 2},
                           After{12, there, 2}, After{13, rest, 2}, After{14, there, 2}}) {
        SCOPED_TRACE(a.wait);
        EXPECT_EQ(Placed(State(waits[a.wait])), a.placed);
        int beeps = 0;
        for (const Json& r : run.trace) {
            // Comparing addresses works because waits holds pointers into this same trace. The
            // loop thus counts the beeps recorded before the wait in question.
            if (&r == waits[a.wait]) break;
            beeps += r.Has("event") && r["event"].text == "beep";
        }
        EXPECT_EQ(beeps, a.beeps);
    }
    EXPECT_EQ(State(waits[10])["strikeSlip"].Int(), 4);
    EXPECT_EQ(State(waits[11])["stepSize"].Int(), 3);
    EXPECT_EQ(run.Beeps(), 2);
    // The picture after Home is the one at rest.
    const ProgramRun shown = RunHeadless("home_picture", "x Enter snap:rest.png F7 Right*9 Up*4 F7 Home snap:home.png");
    const auto before = testing_support::ReadPng((shown.dir / "rest.png").string());
    const auto after = testing_support::ReadPng((shown.dir / "home.png").string());
    // Without this check two pictures that both failed to load would compare as equal and the test
    // would pass.
    ASSERT_FALSE(before.Empty());
    // The comparison sits inside EXPECT_TRUE so that a mismatch does not print two whole pixel
    // arrays.
    EXPECT_TRUE(before.pixels == after.pixels);
}

// Typed characters share the codes: a typed g or G is Home (scan code 71),
// Ctrl+H is Backspace (code 8). Setting the dip neither acts; and a return
// to the move mode leaves nothing to undo.
TEST(MoveMode, TypedCharactersActAsHomeAndBackspace) {
    ProgramRun run = RunHeadless("typed_home", "x Enter Right*2 g Right G Ctrl+H Ctrl+H");
    auto waits = run.Waits("move");
    // After Right*2 come g (back to 0), Right (2), G (0), then the first Ctrl+H, which undoes G
    // and restores 2. The second finds nothing to undo, since one level is kept, and gives the
    // single beep.
    ASSERT_EQ(waits.size(), 8u);
    EXPECT_EQ(State(waits[3])["strikeSlip"].Int(), 0);
    EXPECT_EQ(State(waits[5])["strikeSlip"].Int(), 0);
    EXPECT_EQ(State(waits[6])["strikeSlip"].Int(), 2);
    EXPECT_EQ(State(waits[7])["strikeSlip"].Int(), 2);
    EXPECT_EQ(run.Beeps(), 1);

    run = RunHeadless("dip_home", "x Down G Home Backspace Ctrl+H");
    waits = run.Waits("dip");
    ASSERT_EQ(waits.size(), 6u);
    // No beep here means that the keys are ignored in the dip mode, not refused. The angle of 46
    // comes from the one Down.
    EXPECT_EQ(run.Beeps(), 0);
    EXPECT_EQ(State(waits.back())["dipAngle"].Int(), 46);

    // The slip of 2 survives the detour through the dip mode, but the undo does not: Backspace
    // beeps and the block stays where it is.
    run = RunHeadless("undo_after_f4", "x Enter Right F4 Enter Backspace");
    EXPECT_EQ(run.LastState()["strikeSlip"].Int(), 2);
    EXPECT_EQ(run.Beeps(), 1);
}

// A make-it task takes Home and Backspace as the move mode does: the
// movement made is the one answered.
TEST(Practice, MakeItTakesHomeAndBackspace) {
    namespace mp = model::practice;
    mp::TaskSet tasks;
    mp::GenerateSet(1, tasks);
    // The script below is written for a set whose second task is a make-it task. If set 1 ever
    // came out differently, the keys would mean something else, so the test stops here.
    ASSERT_EQ(tasks[1].kind, mp::TaskKind::make);
    std::string answers;
    // One answer for each question of the first task, right or wrong, just to get past it. The x
    // that follows in the script leaves its mark, and the second task begins.
    for (int i = 0; i < mp::QuestionsOf(tasks[0]).count; ++i) answers += "1 ";
    const ProgramRun run = RunHeadless(
        "make_home", "x " + answers + "x Right*3 Home Home Backspace Backspace Left Backspace Enter", {"--practice", "1"});
    // The slip runs 6, 0, 0 with a beep, 6, 6 with a beep, 4 and 6 again before Enter answers.
    // Both beeps come from keys that had nothing to do.
    EXPECT_EQ(run.Beeps(), 2);
    const Json* made = nullptr;
    // There is no break, so the last matching record is kept. The trace counts tasks from 1, so
    // task 2 is tasks[1] above.
    for (const Json& r : run.trace)
        if (r.Has("practice") && r["practice"].Has("task") && r["practice"]["task"].Int() == 2) made = &r;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ((*made)["practice"]["strikeSlip"].Int(), 6);
    EXPECT_EQ((*made)["practice"]["dipSlip"].Int(), 0);
}

TEST(MoveMode, MovementIsBounded) {
    // Six pluses bring the step to 8, and 125 * 8 = 1000 lands exactly on the bound in each
    // direction. One more press each way is refused, which makes two beeps; Up counts as negative
    // dip slip.
    const ProgramRun run = RunHeadless("slip_bound", "x Enter +*6 Right*125 Right Up*125 Up");
    const Json& s = run.LastState();
    EXPECT_EQ(s["strikeSlip"].Int(), 1000);
    EXPECT_EQ(s["dipSlip"].Int(), -1000);
    EXPECT_EQ(run.Beeps(), 2);
}

TEST(MoveMode, F4ThenEnterProjectsTheMovementAlongTheNewDip) {
    const ProgramRun run = RunHeadless("reproject", "x Enter Down*3 Right F4 Up*15 Enter");
    const Json& s = run.LastState();
    // The 60 passed to ProjectSlip is the complement of this dip, 90 - 30, so the comparison means
    // nothing at another angle. Fifteen Ups from 45 lead here.
    ASSERT_EQ(s["dipAngle"].Int(), 30);
    numbers::int16 x = 0, y = 0;
    model::ProjectSlip(numbers::Real(60), 6, x, y);
    EXPECT_EQ(s["dipShiftX"].Int(), x);
    EXPECT_EQ(s["dipShiftY"].Int(), y);
    // Changing the dip keeps the slips as they were moved, 3 * 2 = 6 and 2, and recomputes the
    // shifts that draw them.
    EXPECT_EQ(s["dipSlip"].Int(), 6);
    EXPECT_EQ(s["strikeSlip"].Int(), 2);
    EXPECT_EQ(s["hangingWallOutline"][0][0].Int(), 115 + x + s["strikeShiftX"].Int());
}

// The moves are made from rest at step 2, and the numbers are what the report must show for them.
// The beeps cover the whole run, and helpPage is the page F1 opens afterwards.
struct ReportCase {
    const char* name;
    const char* moves;
    int geometric, genetic, rake, beeps, helpPage;
};
void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class Report : public testing::TestWithParam<ReportCase> {};

TEST_P(Report, ClassifiesAndChoosesTheHelpPage) {
    const ReportCase& c = GetParam();
    // The first Enter enters the move mode, the one after the moves opens the report, x closes it,
    // and F1 then asks for help from the move mode with the same movement still in place.
    const ProgramRun run = RunHeadless(std::string("report_") + c.name, std::string("x Enter ") + c.moves + " Enter x F1");
    ASSERT_EQ(run.Waits("report").size(), 1u);
    const Json& s = State(run.Waits("report")[0]);
    EXPECT_EQ(s["classGeometric"].Int(), c.geometric);
    EXPECT_EQ(s["classGenetic"].Int(), c.genetic);
    EXPECT_EQ(s["rakeAngle"].Int(), c.rake);
    EXPECT_EQ(run.Beeps(), c.beeps);
    ASSERT_EQ(run.Waits("help").size(), 1u);
    EXPECT_EQ(State(run.Waits("help")[0])["helpPage"].Int(), c.helpPage);
}

// The rake is measured from the strike: 0 for pure strike slip, 90 for pure dip slip, and 45 for
// Right Down, whose two slips are equal. The rows with a dip slip are the ones that expect a beep.
// In "back_to_rest" the moves cancel, and the result matches "none": the final position counts,
// not the keys pressed.
INSTANTIATE_TEST_SUITE_P(Classes, Report,
                         testing::Values(ReportCase{"none", "", 0, 0, 0, 0, 1},
                                         ReportCase{"normal", "Down", 1, 1, 90, 1, 2},
                                         ReportCase{"reverse", "Up", 1, 2, 90, 1, 2},
                                         ReportCase{"left_slip", "Right", 2, 4, 0, 0, 3},
                                         ReportCase{"right_slip", "Left", 2, 3, 0, 0, 3},
                                         ReportCase{"diagonal", "Right Down", 3, 1, 45, 1, 4},
                                         ReportCase{"back_to_rest", "Right Left", 0, 0, 0, 0, 1}),
                         [](const testing::TestParamInfo<ReportCase>& p) { return std::string(p.param.name); });

TEST(Help, DipModeShowsPageOneFromTheBuiltFile) {
    const ProgramRun run = RunHeadless("help_dip", "x Down F1 x");
    ASSERT_EQ(WaitKinds(run), (std::vector<std::string>{"title", "dip", "dip", "help", "dip"}));
    const Json& s = State(run.Waits("help")[0]);
    EXPECT_EQ(s["helpPage"].Int(), 1);
    EXPECT_TRUE(s["helpFileOpen"].boolean);
    // Opened in binary mode so that byte offsets are exact and no line ending is translated.
    std::ifstream file(FAULTBLOCK_BUILD_DIR "/src/shell/tectoblk.hlp", std::ios::binary);
    std::string page(885, '\0');
    // Page 1 is the second record: the first 885 bytes, record 0, are skipped.
    file.seekg(885);
    file.read(page.data(), 885);
    EXPECT_EQ(s["helpPageBuffer"].text, page);
}

TEST(Help, WithoutAHelpFileF1OnlyBlanksTheBox) {
    // A copy of the program in a directory of its own finds no help file.
    const auto dir = testing_support::ScratchDir("lonely_binary");
    const auto binary = dir / "faultblock";
    // This form of copy_file throws if the target already exists, so the directory has to start
    // without a binary in it.
    std::filesystem::copy_file(FAULTBLOCK_BINARY, binary);
    testing_support::RunSpec spec{"x F1 Enter F1"};
    spec.binary = binary.string();
    const ProgramRun run = testing_support::RunProgram("help_none", spec);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // No "help" wait appears: after each F1 the program goes straight back to waiting in the mode
    // it was in, once in the dip mode and once in the move mode.
    EXPECT_EQ(WaitKinds(run), (std::vector<std::string>{"title", "dip", "dip", "move", "move"}));
    EXPECT_FALSE(run.LastState()["helpFileOpen"].boolean);
}

TEST(Help, ATruncatedFileShowsAMissingPageNotice) {
    // Records 0 to 2 only: page 4 (diagonal slip) is missing, page 3 is there.
    testing_support::RunSpec spec{"x Enter Right Down F1 snap:missing.png x Left Left F1 snap:page3.png x"};
    spec.files = {{"tectoblk.hlp", std::string(3 * 885, '#')}};
    const ProgramRun run = testing_support::RunProgram("help_short", spec);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.Waits("help").size(), 2u);

    // The notice is one line of light cyan text at the first text row of the box.
    const auto missing = testing_support::ReadPng((run.dir / "missing.png").string());
    ASSERT_FALSE(missing.Empty());
    int noticePixels = 0, belowPixels = 0;
    for (int y = 60; y < 300; ++y) {
        // The conditional picks which counter to add to: text rows 60 to 69 hold the notice, and
        // 70 to 299 must hold no pixel of that colour. The comparison adds 1 or 0.
        for (int x = 80; x < 570; ++x) (y < 70 ? noticePixels : belowPixels) += missing.At(x, y) == 0x55FFFF;
    }
    EXPECT_GT(noticePixels, 100);
    EXPECT_EQ(belowPixels, 0);
    const auto page3 = testing_support::ReadPng((run.dir / "page3.png").string());
    EXPECT_EQ(page3.At(87, 65), 0x55FFFFu);  // '#' fills its cell's middle row
}

// Long random key sequences, and help files of random bytes and sizes: the
// program must keep running and end cleanly when the script runs out.
TEST(Robustness, RandomKeysAndHelpFilesNeverEndTheProgramAbnormally) {
    // No token is y or Y, so a random F10 can open the quit question but nothing in the script can
    // confirm it. Adding one would let a round end early and test far less.
    const std::vector<std::string> tokens = {
        "Enter", "Esc", "Tab", "Backspace", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn",
        "Ins", "Del", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F9", "F10", "F11", "F12", "+", "-", "n",
        "N", "D", "d", "q", "m", "p", "h", "k", "?", "@", ";", "<", "=", ">", "x", "5", "code:0",
        "code:255", "ext:110", "Alt+x", "Ctrl+c", "Down*40", "Right*40", "F5*50", "F6*50", "Up*40"};
    // The seed is fixed and the generator's output is used directly, without a distribution, whose
    // results may differ between standard libraries. A failing round can thus be repeated.
    std::mt19937 random(20261222);
    for (int round = 0; round < 6; ++round) {
        std::string keys = "x";
        for (int i = 0; i < 1500; ++i) keys += " " + tokens[random() % tokens.size()];
        // One size for each round: empty, a single byte, one record, two records and 7 bytes more,
        // four records, and 6000 bytes, which is no whole number of records. The index is
        // unchecked, so another round needs another size here.
        std::string help(std::vector<std::size_t>{0, 1, 885, 2 * 885 + 7, 4 * 885, 6000}[round], '\0');
        for (char& c : help) c = static_cast<char>(random());
        testing_support::RunSpec spec{keys};
        spec.files = {{"tectoblk.hlp", help}};
        const ProgramRun run = testing_support::RunProgram("random_" + std::to_string(round), spec);
        EXPECT_EQ(run.exitCode, 0) << "round " << round << ": " << run.errors;
        // An empty trace must stop the test here, as back() on an empty vector is undefined.
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(run.trace.back()["exit"].Int(), 0);
    }
}

}  // namespace
