// Focal mechanisms on the command line and in the dip mode: what a wrong
// mechanism, name or file gets (one line, exit 2), and the blocks, the
// description and the swap of the nodal planes that a right one gives.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run_program.hpp"

namespace {

using testing_support::ProgramRun;
using testing_support::RunSpec;

// The `files` pairs are a name and its contents, such as mine.txt and its lines. Fields not set
// here keep the defaults of RunSpec.
RunSpec Spec(std::string keys, std::vector<std::string> extra, std::vector<std::pair<std::string, std::string>> files = {}) {
    RunSpec spec{std::move(keys), std::move(extra)};
    spec.timeoutSeconds = 20;
    spec.files = std::move(files);
    return spec;
}

TEST(Mechanisms, WrongOnesAreRefusedInOneLine) {
    const std::string good = "Mine | 2020-01-01 | Mw 5 | 10/50/-90 | - | 1 | - | - | my notes\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {"shallow", {"--mechanism", "122/10/109"}, "--mechanism: dips below 12\u00b0 cannot be drawn: 10"},
        {"steep", {"--mechanism", "122/91/109"}, "--mechanism: the dip lies from 0\u00b0 to 90\u00b0: 91"},
        {"strike", {"--mechanism=361/42/109"}, "--mechanism: the strike lies from 0\u00b0 to 360\u00b0: 361"},
        {"rake", {"--mechanism", "122/42/-181"}, "--mechanism: the rake lies from -180\u00b0 to 180\u00b0: -181"},
        {"words", {"--mechanism", "north"},
         "--mechanism: three whole numbers, strike/dip/rake, such as 122/42/109: \"north\""},
        {"both", {"--mechanism", "122/42/109", "--earthquake", "northridge"}, "--mechanism and --earthquake do not go together"},
        {"unknown", {"--earthquake", "tokyo"},
         "--earthquake: no earthquake is named \"tokyo\"; the list has Northridge, California; Ridgecrest sequence "
         "foreshock, California; L'Aquila sequence aftershock, Italy"},
        {"two", {"--earthquake", "California"},
         "--earthquake: \"California\" names more than one: Northridge, California; Ridgecrest sequence foreshock, California"},
        {"no file", {"--mechanisms", "none.txt"}, "--mechanisms none.txt: cannot open the earthquakes' file: ..."},
        {"bad line", {"--mechanisms", "mine.txt"}, "--mechanisms mine.txt, line 2: the fault is 1, 2, both or ?, not \"up\""},
    };
    // Each case is given mine.txt, though only "bad line" names it on its command line; "no file"
    // names none.txt, which is not supplied.
    for (const auto& c : cases) {
        const ProgramRun run = testing_support::RunProgram(
            c.name, Spec("x", c.args, {{"mine.txt", good + "Other | 2020-01-02 | Mw 4 | 0/60/0 | - | up | - | - | x\n"}}));
        EXPECT_EQ(run.exitCode, 2) << c.name;
        const std::string want = "faultblock: " + c.error;
        // A trailing "..." stands for an ending that is not compared. Dropping those three
        // characters leaves the text up to "file: " to be matched against the start of the output.
        if (c.error.ends_with("...")) {
            EXPECT_EQ(run.errors.substr(0, want.size() - 3), want.substr(0, want.size() - 3)) << c.name;
        } else {
            // Equality with a single newline at the end also proves that nothing else was printed.
            EXPECT_EQ(run.errors, want + " (try --help)\n") << c.name;
        }
    }
}

// The dip and the movement a mechanism gives, as the trace has the scene.
void ExpectScene(const ProgramRun& run, int dip, int strikeSlip, int dipSlip, const std::string& what) {
    // A failed ASSERT leaves only this helper, not the test that called it; it is here so that
    // front() is not taken of an empty list.
    ASSERT_FALSE(run.Waits("dip").empty()) << what << run.errors;
    // The first wait in the dip mode shows the scene as the mechanism set it, before a later key
    // such as Enter or Ins can change it.
    const auto& state = (*run.Waits("dip").front())["state"];
    EXPECT_EQ(state["dipAngle"].Int(), dip) << what;
    EXPECT_EQ(state["strikeSlip"].Int(), strikeSlip) << what;
    EXPECT_EQ(state["dipSlip"].Int(), dipSlip) << what;
}

// Gathers matching lines from all description events in trace order, so a script that presses F8
// three times yields one entry per press, and the callers can compare the sequence.
std::vector<std::string> Descriptions(const ProgramRun& run, const std::string& prefix) {
    std::vector<std::string> lines;
    for (const auto& r : run.trace) {
        // Records of other kinds may have no "event" field, so its presence is tested before its
        // text is read.
        if (!r.Has("event") || r["event"].text != "description") continue;
        for (const auto& line : r["lines"].items) {
            if (line.text.starts_with(prefix)) lines.push_back(line.text);
        }
    }
    return lines;
}

TEST(Mechanisms, TheBlocksOfAMechanismAndBothPlanes) {
    // Each x closes the open description, so that the Ins after it reaches the blocks and swaps
    // the planes; the second Ins swaps them back.
    const ProgramRun northridge = testing_support::RunProgram("northridge", Spec("x Enter F8 x Ins F8 x Ins F8", {"--earthquake", "northridge"}));
    EXPECT_EQ(northridge.exitCode, 0) << northridge.errors;
    // The numbers fit a slip of 40 units split by the rake: 40 cos 109° is about -13 along the
    // strike, and -40 sin 109° is about -38 down the dip. Negative dip slip is therefore upward
    // movement, a reverse fault.
    ExpectScene(northridge, 42, -13, -38, "northridge");
    // The third entry must equal the first: swapping twice returns the original whole numbers,
    // with no drift from rounding.
    EXPECT_EQ(Descriptions(northridge, "Fault plane"),
              (std::vector<std::string>{"Fault plane (strike/dip/rake): 122\xC2\xB0/42\xC2\xB0/109\xC2\xB0",
                                        "Fault plane (strike/dip/rake): 277\xC2\xB0/51\xC2\xB0/74\xC2\xB0",
                                        "Fault plane (strike/dip/rake): 122\xC2\xB0/42\xC2\xB0/109\xC2\xB0"}));
    // The dip direction is the strike plus 90°, wrapped at 360 and written with three digits: 122
    // + 90 = 212, and 277 + 90 = 367 gives 007.
    EXPECT_EQ(Descriptions(northridge, "Dip of"),
              (std::vector<std::string>{"Dip of the plane: 42\xC2\xB0 towards 212\xC2\xB0", "Dip of the plane: 51\xC2\xB0 towards 007\xC2\xB0",
                                        "Dip of the plane: 42\xC2\xB0 towards 212\xC2\xB0"}));

    // Typed at the dip mode's prompt, the last entry of F4's list.
    const ProgramRun typed = testing_support::RunProgram("typed", Spec("x F4 Down*3 Enter 4 0 / 8 5 / - 2 0 Enter Enter F8", {}));
    // The keys spell 40/85/-20. The other plane's dip follows from sin 20° × sin 85° = 0.341, the
    // cosine of about 70°.
    EXPECT_EQ(Descriptions(typed, "Auxiliary"),
              std::vector<std::string>{"Auxiliary plane (strike/dip/rake): 132\xC2\xB0/70\xC2\xB0/-175\xC2\xB0"});
    // A user's own list after the program's.
    const ProgramRun mine = testing_support::RunProgram(
        "mine", Spec("x", {"--mechanisms", "mine.txt", "--earthquake", "mine"},
                     {{"mine.txt", "Mine | 2020-01-01 | Mw 5 | 10/50/-90 | - | 1 | - | - | my notes\n"}}));
    EXPECT_EQ(mine.exitCode, 0) << mine.errors;
    // A rake of -90 is pure normal slip: nothing along the strike and all 40 units down the dip.
    // The lower-case "mine" on the command line also shows that the name is matched without regard
    // to case.
    ExpectScene(mine, 50, 0, 40, "mine");
}

// A swap whose other plane cannot be drawn beeps and leaves the scene.
TEST(Mechanisms, AnOtherPlaneTooShallowIsRefused) {
    // With a rake of 90 the two dips add up to 90°, so the other plane of 0/80/90 dips 10°, under
    // the limit of 12°. Ins is tried before and after Enter, hence two beeps.
    const ProgramRun run = testing_support::RunProgram("shallow other", Spec("x Ins Enter Ins", {"--mechanism", "0/80/90"}));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.Beeps(), 2);
    EXPECT_EQ(run.LastState()["dipAngle"].Int(), 80);
}

}  // namespace

#include "model/practice_ball.hpp"

namespace {

// A read-the-ball set answered right throughout scores ten of ten; its
// worksheets ask the same questions.
TEST(Mechanisms, ABallSetAnsweredRightAndItsWorksheets) {
    namespace mp = model::practice;
    mp::TaskSet tasks;
    // The keys are worked out from the same set number, 7, that the program is given below, so
    // this relies on a number producing the same tasks in both places.
    mp::GenerateBallSet(7, tasks);
    std::string keys = "x";
    for (const mp::Task& task : tasks) {
        // Answers go in the order of kBallQuestions, which must be the order in which the program
        // asks them; otherwise right answers would land on the wrong questions.
        for (const mp::BallQuestion q : mp::kBallQuestions) keys += " " + std::to_string(mp::BallRightAnswer(task, q));
        keys += " x";  // past the mark
    }
    const ProgramRun run = testing_support::RunProgram("ball set", Spec(keys, {"--practice", "7", "--ball"}));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    int balls = 0;
    bool scored = false;
    for (const auto& r : run.trace) {
        if (!r.Has("practice")) continue;
        const auto& p = r["practice"];
        // Practice records come in two sorts: one for a task, with "kind" and "right", and one for
        // the result, with "score" and "of".
        if (p.Has("kind")) {
            EXPECT_EQ(p["kind"].text, "ball");
            EXPECT_EQ(p["right"].boolean, true);
            ++balls;
        }
        if (p.Has("score")) scored = p["score"].Int() == 10 && p["of"].Int() == 10;
    }
    // Without this count the checks inside the loop would pass on a trace that held no tasks at
    // all.
    EXPECT_EQ(balls, 10);
    EXPECT_TRUE(scored);

    RunSpec sheetSpec = Spec("", {"--worksheet", "7", "--ball", "--output", "out"});
    sheetSpec.trace = false;  // worksheets take no trace
    const ProgramRun sheets = testing_support::RunProgram("ball sheets", sheetSpec);
    EXPECT_EQ(sheets.exitCode, 0) << sheets.errors;
    // The relative "out" of --output is looked for under the run's own directory. A file that was
    // not written reads as an empty string, and both searches below then fail.
    std::ifstream in(sheets.dir / "out" / "ball-answers-7.html");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string answers((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(answers.find("What kind of fault?"), std::string::npos);
    EXPECT_NE(answers.find("<svg"), std::string::npos);
}

}  // namespace

#include <cstdlib>
#include <map>
#include <sstream>

#include "png_read.hpp"

namespace {

// Despite the name this is one text file, not a directory of images: each line holds event/screen
// and a digest in hexadecimal.
const std::filesystem::path kEventPictures =
    std::filesystem::path(FAULTBLOCK_SOURCE_DIR) / "tests" / "shell" / "earthquake_pictures";

// Xor and multiply for each pixel in turn, wrapping at 64 bits, so the order of pixels counts as
// well as their values. Altering the constants or the step makes the recorded digests useless
// until they are recorded anew.
std::uint64_t PictureDigest(const testing_support::Picture& p) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const std::uint32_t pixel : p.pixels) h = (h ^ pixel) * 0x100000001B3ull;
    return h;
}

// The three shipped events: the blocks set and moved, the stereonet turned
// to their strike, and after Ins the same shading (a pixel shaded in one
// picture and not in the other lies under a plane's line), as recorded
// (FAULTBLOCK_RECORD_EARTHQUAKE_PICTURES=1 records them; the pictures stay
// in the run's directory to be looked at).
TEST(Mechanisms, TheShippedEventsAsRecorded) {
    constexpr std::uint32_t kShaded = 0xFF5555, kWhite = 0xFFFFFF;
    // Only the variable's presence counts; setting it to 0 records too.
    const bool record = std::getenv("FAULTBLOCK_RECORD_EARTHQUAKE_PICTURES") != nullptr;
    std::map<std::string, std::uint64_t> recorded;
    {
        // While recording, a missing file does no harm: the map stays empty and is not consulted.
        // Otherwise the first lookup fails as never recorded.
        std::ifstream in(kEventPictures);
        std::string name, hex;
        while (in >> name >> hex) recorded[name] = std::stoull(hex, nullptr, 16);
    }
    std::ostringstream written;
    for (const char* event : {"northridge", "ridgecrest", "aquila"}) {
        SCOPED_TRACE(event);
        const ProgramRun run = testing_support::RunProgram(
            std::string("event ") + event,
            Spec("x snap:dip.png Enter F9 F9 snap:move.png Ins snap:swapped.png", {"--earthquake", event}));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        std::map<std::string, testing_support::Picture> pictures;
        for (const char* screen : {"dip", "move", "swapped"}) {
            pictures[screen] = testing_support::ReadPng((run.dir / (std::string(screen) + ".png")).string());
            ASSERT_FALSE(pictures[screen].Empty()) << screen;
            const std::string name = std::string(event) + "/" + screen;
            const std::uint64_t digest = PictureDigest(pictures[screen]);
            // Written in the form the reader above takes, hexadecimal without a prefix; std::dec
            // puts the stream back for what follows.
            written << name << ' ' << std::hex << digest << std::dec << '\n';
            if (!record) {
                ASSERT_TRUE(recorded.count(name)) << name << " was never recorded";
                EXPECT_EQ(recorded[name], digest) << name << ": see " << (run.dir / (std::string(screen) + ".png"));
            }
        }
        const auto& a = pictures["move"];
        const auto& b = pictures["swapped"];
        int shaded = 0;
        for (int y = 72; y <= 291; ++y) {
            for (int x = 398; x <= 629; ++x) {
                // Both pictures are read at the same place, so the comparison holds only if the
                // swap leaves the stereonet where it was.
                const bool inA = a.At(x, y) == kShaded, inB = b.At(x, y) == kShaded;
                shaded += inA;
                if (inA != inB) {
                    // Shaded in one and white in the other passes; shaded in one and some third
                    // colour in the other fails.
                    EXPECT_TRUE(a.At(x, y) == kWhite || b.At(x, y) == kWhite) << x << "," << y;
                }
            }
        }
        // Guards against two pictures with no shading, which would agree everywhere and prove
        // nothing.
        EXPECT_GT(shaded, 1000);
    }
    // Reached only when no ASSERT has ended the test, so an aborted recording leaves the old file
    // whole. A failed EXPECT does not stop the writing. The file is replaced with nine lines,
    // three screens for each of three events.
    if (record) std::ofstream(kEventPictures) << written.str();
}

}  // namespace
