// The boxes over the picture, in whole runs: the full description that F8
// opens (its trace event, its wait and what it leaves behind) and the help
// box's pages turned with the page keys, with their counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/description.hpp"
#include "screens/help.hpp"
#include "png_read.hpp"
#include "run_program.hpp"

namespace {

using namespace testing_support;

std::vector<std::string> WaitKinds(const ProgramRun& run) {
    std::vector<std::string> kinds;
    for (const Json* w : run.Waits()) kinds.push_back((*w)["wait"].text);
    return kinds;
}

// The trace's records that are not waits, by their "event".
std::vector<const Json*> Events(const ProgramRun& run, const std::string& kind) {
    std::vector<const Json*> out;
    for (const Json& r : run.trace) {
        if (r.Has("event") && r["event"].text == kind) out.push_back(&r);
    }
    return out;
}

std::string DipKeys(int dip) { return dip < 45 ? "Up*" + std::to_string(45 - dip) : "Down*" + std::to_string(dip - 45); }

// F8 (and a typed b) shows the description of the movement at every kind of
// dip: the trace gets its lines as drawn, then a "description" wait, and the
// move mode goes on.
TEST(Description, F8WritesTheLinesAndWaits) {
    struct Case {
        int dip;
        const char* moves;
        int strikeSlip, dipSlip;
        const char* key;
    };
    const Case cases[] = {{30, "Left*5 Up*4", -10, -8, "F8"},
                          {90, "Right*3 Down*9", 6, 18, "b"},
                          {110, "Down*10", 0, 20, "B"},
                          {60, "", 0, 0, "F8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dip);
        const std::string keys = std::string("x ") + DipKeys(c.dip) + " Enter " + c.moves + " " + c.key + " x";
        const ProgramRun run = RunHeadless("description_" + std::to_string(c.dip), keys);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const auto events = Events(run, "description");
        ASSERT_EQ(events.size(), 1u);
        const model::Description expected = model::DescribeFault(static_cast<std::int16_t>(c.dip),
                                                                 static_cast<std::int16_t>(c.strikeSlip),
                                                                 static_cast<std::int16_t>(c.dipSlip));
        const Json& lines = (*events[0])["lines"];
        ASSERT_EQ(lines.items.size(), static_cast<std::size_t>(expected.count));
        for (int i = 0; i < expected.count; ++i)
            EXPECT_EQ(lines.items[static_cast<std::size_t>(i)].text, testing_support::FromCp437(expected.Line(i)));

        // The event comes as the box opens, just before its wait; then the mode goes on.
        const auto kinds = WaitKinds(run);
        ASSERT_GE(kinds.size(), 2u);
        EXPECT_EQ(kinds[kinds.size() - 2], "description");
        EXPECT_EQ(kinds.back(), "move");
        std::size_t eventAt = 0, waitAt = 0;
        for (std::size_t i = 0; i < run.trace.size(); ++i) {
            if (&run.trace[i] == events[0]) eventAt = i;
            if (run.trace[i].Has("wait") && run.trace[i]["wait"].text == "description") waitAt = i;
        }
        EXPECT_EQ(waitAt, eventAt + 1);
    }
}

// The degree sign is written as the character it is, in UTF-8.
TEST(Description, DegreeSignInUtf8) {
    const ProgramRun run = RunHeadless("description_degree", "x Enter Down F8 x");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::ifstream trace(run.dir / "trace.jsonl");
    std::string text((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"Dip of the plane: 45\u00B0 towards the right block\""), std::string::npos);
}

// In the help box's place and colours; closed, it leaves the picture as it
// was, the dip readout drawn again, and the clip reaching row 440 as after help.
TEST(Description, BoxInTheHelpBoxPlaceAndNothingLeftBehind) {
    const ProgramRun run = RunHeadless(
        "description_box", "x Enter Right Down snap:before.png F8 snap:box.png x snap:after.png F1 x snap:help.png");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Picture before = ReadPng((run.dir / "before.png").string());
    const Picture box = ReadPng((run.dir / "box.png").string());
    const Picture after = ReadPng((run.dir / "after.png").string());
    const Picture help = ReadPng((run.dir / "help.png").string());
    ASSERT_FALSE(before.Empty() || box.Empty() || after.Empty() || help.Empty());
    for (const auto& [x, y] : {std::pair{75, 50}, {74, 49}, {76, 51}, {575, 400}, {576, 401}}) {
        EXPECT_EQ(box.At(x, y), kLightCyan) << x << "," << y;
    }
    EXPECT_EQ(box.At(78, 53), kLightBlue);
    // The title line in the first text row, from x = 87.
    const Extent title = Find(box, kLightCyan, 80, 58, 570, 72);
    EXPECT_GE(title.left, 87);
    EXPECT_LE(title.right, 87 + 29 * 8);
    EXPECT_EQ(before.pixels, after.pixels);
    EXPECT_EQ(after.pixels, help.pixels);
}

// ---------------------------------------------------------------------------
// Help pages

// The page of each help wait, and the beeps between the waits.
std::vector<int> Pages(const ProgramRun& run) {
    std::vector<int> pages;
    for (const Json* w : run.Waits("help")) pages.push_back((*w)["state"]["helpPage"].Int());
    return pages;
}

// The last page of the built help file: its records after record 0.
int LastPage() {
    std::ifstream file(FAULTBLOCK_BUILD_DIR "/src/shell/tectoblk.hlp", std::ios::binary | std::ios::ate);
    return static_cast<int>(file.tellg() / 885) - 1;
}

std::string Record(int page) {
    std::ifstream file(FAULTBLOCK_BUILD_DIR "/src/shell/tectoblk.hlp", std::ios::binary);
    std::string record(885, '\0');
    file.seekg(885 * page);
    file.read(record.data(), 885);
    return record;
}

// The pages the English help source has after record 0.
int PagesOfTheHelpSource() {
    std::ifstream in(std::string(FAULTBLOCK_SOURCE_DIR) + "/assets/help/tectoblk.txt");
    int records = 0;
    for (std::string line; std::getline(in, line);) records += line.starts_with("@page ");
    return records - 1;
}

// From every page that F1 chooses, back to page 1 and on to the last, a beep
// past either end, every page read from its record; the typed letters with
// the page keys' codes turn too, in either case in the move mode.
TEST(HelpPages, TurnFromEveryStartPageThroughAllPages) {
    struct Case {
        const char* name;
        const char* opening;  // keys that lead to F1
        int start;
        const char* back;
        std::vector<const char*> on;  // taken in turn, as many as the pages: to the last and one past it
    };
    const Case cases[] = {
        {"dip_mode", "x", 1, "PgUp", {"PgDn", "Down", "Q", "P"}},
        {"no_movement", "x Enter", 1, "Up", {"Down", "q", "p"}},
        {"dip_slip", "x Enter Down", 2, "i Up", {"PgDn", "p", "q"}},
        {"strike_slip", "x Enter Left", 3, "I H PgUp", {"q", "PgDn", "Down"}},
        {"diagonal_slip", "x Enter Left Down", 4, "Up Up Up PgUp", {"Down"}},
    };
    const int kLastPage = PagesOfTheHelpSource();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string keys = std::string(c.opening) + " F1 " + c.back;
        for (int i = 0; i < kLastPage; ++i) keys += std::string(" ") + c.on[static_cast<std::size_t>(i) % c.on.size()];
        keys += " x";
        const ProgramRun run = RunHeadless(std::string("help_turn_") + c.name, keys);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        std::vector<int> expected;
        for (int p = c.start; p >= 1; --p) expected.push_back(p);
        expected.push_back(1);  // the step past page 1 beeps and stays
        for (int p = 2; p <= kLastPage; ++p) expected.push_back(p);
        expected.push_back(kLastPage);
        EXPECT_EQ(Pages(run), expected);
        EXPECT_EQ(run.Beeps(), 2);
        for (const Json* w : run.Waits("help")) {
            const int page = (*w)["state"]["helpPage"].Int();
            EXPECT_EQ((*w)["state"]["helpPageBuffer"].text, Record(page)) << page;
        }
        EXPECT_EQ(WaitKinds(run).back(), std::string(c.opening) == "x" ? "dip" : "move");
    }
}

// In the dip mode keys are taken as typed: a lower-case q or p closes the box.
TEST(HelpPages, TheDipModeTakesLettersAsTyped) {
    const ProgramRun run = RunHeadless("help_dip_lower", "x F1 q F1 Q p");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Pages(run), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(run.Beeps(), 0);
}

// A help file of the five first records only: the pages it lacks are not offered.
TEST(HelpPages, AFiveRecordFileOffersItsFourPages) {
    testing_support::RunSpec spec{"x Enter Left Down F1 PgDn PgUp*3 PgUp x"};
    std::string file;
    for (int record = 0; record < 5; ++record) file += std::string(885, static_cast<char>('0' + record));
    spec.files = {{"tectoblk.hlp", file}};
    const ProgramRun run = testing_support::RunProgram("help_five_records", spec);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Pages(run), (std::vector<int>{4, 4, 3, 2, 1, 1}));
    EXPECT_EQ(run.Beeps(), 2);
}

// One 8-pixel cell of the counter row as a picture in text: # for the text colour.
std::string CounterCell(const Picture& p, int left) {
    std::string cell = "\n";
    for (int y = 374; y <= 390; ++y) {
        for (int x = left; x < left + 8; ++x) cell += p.At(x, y) == kLightCyan ? '#' : '.';
        cell += '\n';
    }
    return cell;
}

// The counter line ("page N of M" and the keys) centred below the 15 text
// rows in the text colour, and nothing else between them; it follows the turn
// and the file.
TEST(HelpPages, TheCounterBelowTheText) {
    const int last = LastPage();
    // The last page of one digit: its counter as wide as page 1's.
    const int shown = std::min(last, 9);
    const ProgramRun run = RunHeadless("help_counter", "x Enter F1 snap:p1.png PgDn*" + std::to_string(shown - 1) +
                                                           " snap:p8.png PgDn*" + std::to_string(last - shown) + " x");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Picture p1 = ReadPng((run.dir / "p1.png").string());
    const Picture p8 = ReadPng((run.dir / "p8.png").string());
    ASSERT_FALSE(p1.Empty() || p8.Empty());
    std::vector<int> pages;
    for (int p = 1; p <= last; ++p) pages.push_back(p);
    ASSERT_EQ(Pages(run), pages);
    // Its cells centred on x = 325, on the row centred at y = 382.
    char line[128];
    const int cells = std::snprintf(line, sizeof line, screens::kCounterLine.c_str(), 1, last);
    const int half = 4 * cells;
    for (const Picture* p : {&p1, &p8}) {
        const Extent counter = Find(*p, kLightCyan, 78, 374, 572, 390);
        EXPECT_GE(counter.left, 325 - half);
        EXPECT_LE(counter.right, 325 + half);
        EXPECT_LE(counter.left + counter.right - 2 * 325, 8) << "centred";
        EXPECT_GE(counter.top, 378);
        EXPECT_LE(counter.bottom, 386);
        EXPECT_EQ(Find(*p, kLightCyan, 78, 294, 572, 373).count, 0);
    }
    // Only the page number differs in the counter row: the digit's cell, "page " being five cells.
    const int digit = 325 - half + 5 * 8;
    const int count = digit + 5 * 8;  // after " of "
    for (int y = 374; y <= 390; ++y) {
        for (int x = 78; x <= 572; ++x) {
            if (x >= digit && x < digit + 8) continue;
            ASSERT_EQ(p1.At(x, y), p8.At(x, y)) << x << "," << y;
        }
    }
    // On the last page N and M are the same digit, so M is the pages the
    // file holds after record 0 (and, by the loop above, so on page 1); of
    // ten pages or more, M's first digit is a 1 as page 1's N.
    ASSERT_NE(CounterCell(p8, digit).find('#'), std::string::npos);
    EXPECT_NE(CounterCell(p1, digit), CounterCell(p8, digit));
    if (last <= 9) {
        EXPECT_EQ(CounterCell(p8, count), CounterCell(p8, digit)) << "page " << last << " of " << last;
    } else if (last <= 19) {
        EXPECT_EQ(CounterCell(p1, count), CounterCell(p1, digit)) << "page 1 of " << last;
    }

    // A file of five records holds four pages: "page 1 of 4" and "page 4 of 4".
    RunSpec spec{"x Enter F1 snap:p1.png PgDn*3 snap:p4.png x"};
    std::string file;
    for (int record = 0; record < 5; ++record) file += std::string(885, ' ');
    spec.files = {{"tectoblk.hlp", file}};
    const ProgramRun five = RunProgram("help_counter_five", spec);
    ASSERT_EQ(five.exitCode, 0) << five.errors;
    ASSERT_EQ(Pages(five), (std::vector<int>{1, 2, 3, 4}));
    const Picture f1 = ReadPng((five.dir / "p1.png").string());
    const Picture f4 = ReadPng((five.dir / "p4.png").string());
    ASSERT_FALSE(f1.Empty() || f4.Empty());
    EXPECT_EQ(CounterCell(f4, count), CounterCell(f4, digit)) << "page 4 of 4";
    EXPECT_EQ(CounterCell(f1, count), CounterCell(f4, digit)) << "page 1 of 4";
    EXPECT_NE(CounterCell(f1, count), CounterCell(p1, count)) << "4 pages, not the file's";
}

}  // namespace
