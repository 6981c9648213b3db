// Every translated text fits the place its English text has on the screen,
// drawn in its own font; and every character of the catalogues and of the
// help sources has a glyph of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.hpp"
#include "gfx/fontdata.hpp"
#include "gfx/graph.hpp"
#include "lang/catalogue.hpp"
#include "lang/text.hpp"
#include "model/classify.hpp"
#include "model/description.hpp"
#include "model/mechanism.hpp"
#include "model/naming.hpp"
#include "model/practice.hpp"
#include "model/practice_ball.hpp"
#include "screens/dip_readout.hpp"
#include "screens/marker_readout.hpp"
#include "screens/legends.hpp"
#include "screens/help.hpp"
#include "screens/main_frame.hpp"

namespace {

using lang::Language;

enum class Font { bitmap, triplex3, triplex4, small6 };

// The room each text has, in pixels. Legend lines run from their x to the
// panel's last column, 630 (the first move line to the second's start at
// 370); the report's lines from x = 20 to the drawing viewport's right edge;
// the quit box holds 294 pixels inside its border; the title screen's texts
// stay inside its inner border; a block's name keeps 2 pixels off each side
// of the 90-pixel front face of the default block, on one line or two.
constexpr int kReportRoom = 611, kQuitRoom = 294, kTitleRoom = 600, kAboutRoom = 608, kHeadingRoom = 620;
constexpr int kNameRoom = 86, kReadoutRoom = 81;
constexpr int kViewTitleRoom = 232 - 8, kNotDrawn = -1;
constexpr int kScoreRoom = 59 * 8, kMarkRoom = 75 * 8, kHeadingRowRoom = 540 - 8;
constexpr int kNoticeRoom = 486;  // the help box's text, from x = 87 to its border
constexpr int kDescriptionRoom = 59 * 8;  // its 59 columns
// The words at the foot of the map and the section, from x = 4 in the 232-pixel panel.
constexpr int kSeparationFootRoom = 232 - 8;
constexpr std::string_view kSeparationFoot[] = {
    "no separation on the map",     "apparent left separation",   "apparent right separation", "%s along the strike",
    "(a level bed)",                "throw %s",                   "no separation in the section",
    "apparent normal separation",   "apparent reverse separation", "%s along the fault",       "%s vertically"};
// The marker bed's readout, up to two cells before the dip readout; its setting's lines from x = 8.
constexpr int kMarkerReadoutRoom = 88, kMarkerSettingRoom = 630 - 8;

// Movements of every kind (each sense, each part the larger), the slips at
// their largest (1000) and smallest, on planes that make every name.
constexpr std::int16_t kSlips[] = {-1000, -600, -1, 0, 1, 600, 1000};
constexpr int kDips[] = {12, 45, 60, 90, 91, 110};
// The full description without a marker bed, and with a level, a gentle and a steep one.
constexpr scene::MarkerSetting kMarkers[] = {{}, {true, 0, 0}, {true, 30, 180}, {true, 80, 45}};

// A mechanism's frame: a strike of three digits, a rake asked of four characters.
const model::FocalFrame kFocal{212, false, {}, -179};

std::string Joined(const model::Description& d) {
    std::string text;
    for (int i = 0; i < d.count; ++i) text += "\n  " + std::string(d.Line(i));
    return text;
}

struct Place {
    Font font;
    int room;  // 0: measured as part of a report line (the classes and the report's pieces)
};

// The texts of the full description: every English text of the catalogue
// whose English the descriptions below contain, piece by piece.
std::map<std::string_view, std::string_view> DescriptionTexts();

// The texts of practice: every text of the catalogue that its lines contain.
std::map<std::string_view, std::string_view> PracticeTexts();

// Movements whose report names every diagonal slip's classes: each larger
// part with the other small and not, in every pair of senses.
std::vector<std::array<std::int16_t, 3>> DiagonalMovements() {
    std::vector<std::array<std::int16_t, 3>> out;
    for (const std::int16_t dip : {60, 100}) {
        for (const auto& [s, u] : {std::pair{40, 1}, std::pair{20, 19}, std::pair{19, 20}, std::pair{1, 40}}) {
            for (const int signs : {0, 1, 2, 3}) {
                out.push_back({dip, static_cast<std::int16_t>(signs & 1 ? -s : s), static_cast<std::int16_t>(signs & 2 ? -u : u)});
            }
        }
    }
    return out;
}

// Their genetic classes in English, as the report's line ends with them.
std::vector<std::string_view> DiagonalClassWords() {
    std::vector<std::string_view> words;
    for (const auto& m : DiagonalMovements()) words.push_back(model::ClassWords(model::NameMovement(m[0], m[1], m[2])).english);
    return words;
}

// The readout of a make-it task, at its widest and its narrowest.
std::vector<model::practice::Text> PartsReadouts() {
    std::vector<model::practice::Text> out;
    for (const auto& [s, u, step] : {std::array{1000, 1000, 8}, std::array{-1000, -1000, 8}, std::array{1, -1, 1},
                                     std::array{-1, 1, 1}, std::array{0, 0, 2}}) {
        out.emplace_back();
        model::practice::FormPartsReadout(static_cast<std::int16_t>(s), static_cast<std::int16_t>(u), step, out.back());
    }
    return out;
}

// The key legends: each table's two lines from the legend's left edge.
struct Legend {
    std::span<const screens::KeyRow> table;
    int left;
};
const std::array<Legend, 5> kLegends = {{{screens::kDipKeys, screens::kDipLegendLeft},
                                         {screens::kMoveKeys, screens::kLegendLeft},
                                         {screens::kNameItKeys, screens::kLegendLeft},
                                         {screens::kMakeItKeys, screens::kLegendLeft},
                                         {screens::kBallKeys, screens::kLegendLeft}}};

// The texts of the read-the-ball sets, each with the room it has: the
// questions in the report's room, the marks on two lines, the score's lines.
template <typename Each>
void ForEachBallText(Each each) {
    namespace mp = model::practice;
    for (int set = 1; set <= 100; ++set) {
        mp::TaskSet tasks;
        mp::GenerateBallSet(set, tasks);
        for (const mp::Task& task : tasks) {
            std::array<int, 4> wrong{};
            for (std::size_t i = 0; i < mp::kBallQuestions.size(); ++i) {
                const mp::BallQuestion question = mp::kBallQuestions[i];
                each(mp::BallQuestionText(question), kReportRoom, false);
                for (int answer = 1; answer <= mp::BallOptionCount(question); ++answer) {
                    mp::Mark mark;
                    mp::MarkBallAnswer(task, question, answer, mark);
                    each(mark.text.view(), kMarkRoom, true);
                    if (answer != mp::BallRightAnswer(task, question)) wrong[i] = answer;
                }
            }
            mp::Outcome unanswered, right;
            right.answered = right.right = true;
            for (const mp::Outcome& o : {unanswered, right, mp::BallOutcome(task, wrong)}) {
                mp::Text line;
                mp::FormScoreLine(task, o, line);
                each(line.view(), kScoreRoom, false);
            }
        }
    }
}

std::map<std::string_view, Place> Places() {
    std::map<std::string_view, Place> p;
    // The legends' items: measured as the lines they make, below.
    for (const Legend& legend : kLegends) {
        for (const screens::KeyRow& row : legend.table) {
            p[row.item.english] = {Font::bitmap, 0};
            if (!row.overturned.english.empty()) p[row.overturned.english] = {Font::bitmap, 0};
        }
    }
    p[screens::kTitleLine.english] = {Font::triplex4, kTitleRoom};
    p[screens::kAuthorLine.english] = {Font::triplex3, kTitleRoom};
    p[screens::kDateLine.english] = {Font::small6, kTitleRoom};
    for (const lang::Text& line : screens::aboutLines) p[line.english] = {Font::bitmap, kAboutRoom};
    p[screens::kHeading.english] = {Font::triplex3, kHeadingRoom};
    p["CONFIRM ! "] = {Font::bitmap, kQuitRoom};
    p[" Do you really want to Quit ? Y/N "] = {Font::bitmap, kQuitRoom};
    p["There is No FAULTING in this case !"] = {Font::bitmap, kReportRoom};
    for (std::string_view piece : {"Rake of net slip: ", "According to geometrical classification  Fault is ",
                                   "According to genetic classification  Fault is ", " Fault", "DIP = %d%c",
                                   "Help page %d is missing from %.*s", "Help page %d cannot be read: %s"})
        p[piece] = {Font::bitmap, 0};
    for (int k = 1; k <= 3; ++k) p[model::geometricClassNames[k].english] = {Font::bitmap, 0};
    for (int k = 1; k <= 4; ++k) p[model::geneticClassNames[k].english] = {Font::bitmap, 0};
    for (std::string_view name : {"HANGING WALL", "FOOTWALL"}) p[name] = {Font::bitmap, 0};
    p[screens::kCounterLine.english] = {Font::bitmap, 0};
    // The views' panel, 232 pixels wide: its titles inside the frame; the
    // plane's labels inside its 207-pixel rectangle, "no slip" left of the
    // stereonet's lowest tick.
    p["FAULT PLANE"] = {Font::bitmap, kViewTitleRoom};
    p["STEREONET (lower hemisphere)"] = {Font::bitmap, kViewTitleRoom};
    p["strike"] = {Font::bitmap, 200};
    p["dip"] = {Font::bitmap, 186};
    p["no movement"] = {Font::bitmap, 200};
    p["no slip"] = {Font::bitmap, 100};
    p["away"] = {Font::bitmap, 0};  // on the row of "towards you", below
    // The marker bed's readout left of the dip readout, its setting's two
    // lines across the drawing viewport: measured whole, below.
    for (std::string_view piece : {"BED %02d/%03d", "dips %d%c %s", "(level)", "away from you", "away and to the right",
                                   "towards the right block", "towards you and to the right", "towards you and to the left",
                                   "towards the left block", "away and to the left"})
        p[piece] = {Font::bitmap, 0};
    p["MAP (north up)"] = {Font::bitmap, kViewTitleRoom};
    p["MAP (strike up)"] = {Font::bitmap, kViewTitleRoom};
    p["SECTION (across the strike)"] = {Font::bitmap, kViewTitleRoom};
    for (std::string_view said : {"the map", "the section", " The panel shows the map.", " The panel shows the section."})
        p[said] = {Font::bitmap, kNotDrawn};
    // The map's and the section's words at the panel's foot: measured with their figures, below.
    for (std::string_view foot : kSeparationFoot) p[foot] = {Font::bitmap, 0};
    p["MARKER BED: \x1B\x1A turn  \x18\x19 dip  <\xC4\xD9 keep  Del off  Esc back"] = {Font::bitmap, kMarkerSettingRoom};
    // The stereonet's legend at its foot: the planes' words left of the
    // lowest tick, the marks' words right of it.
    p["fault"] = {Font::bitmap, 88};
    p["auxiliary"] = {Font::bitmap, 88};
    p["plane 1"] = {Font::bitmap, 88};  // the planes' words of a ball to be read
    p["plane 2"] = {Font::bitmap, 88};
    p["pole"] = {Font::bitmap, 80};
    p["slip"] = {Font::bitmap, 80};
    // The dip mode's list of earthquakes, in the help box's 59 columns; the
    // prompt with 16 characters typed; the notes under the picture in the
    // report's room; the reasons of a wrong mechanism in both places.
    p["EARTHQUAKES: \x18\x19 choose, Enter takes it, Esc closes"] = {Font::bitmap, kDescriptionRoom};
    p["Type strike/dip/rake"] = {Font::bitmap, kDescriptionRoom - 19 * 8};
    for (std::string_view line : {"For instance 122/42/109: strike 0 to 360, dip 12 to 90,", "rake -180 to 180, as the catalogues give them.",
                                  "The fault: plane 1", "The fault: plane 2", "Both planes ruptured in the sequence; plane 1 first",
                                  "Which plane slipped is not known; plane 1 first"})
        p[line] = {Font::bitmap, kDescriptionRoom};
    for (std::string_view note : {"the same beach ball: which plane slipped cannot be told from it",
                                  "no slip: a plane alone has no auxiliary plane"})
        p[note] = {Font::bitmap, kReportRoom};
    for (std::string_view piece : {"Nodal planes: ", " and ", "fault plane ", "three whole numbers, strike/dip/rake, such as 122/42/109",
                                   "the strike lies from 0* to 360*: ", "the dip lies from 0* to 90*: ", "dips below 12* cannot be drawn: ",
                                   "the rake lies from -180* to 180*: "})
        p[piece] = {Font::bitmap, 0};  // measured in the lines they make, below
    // Not drawn: the words of the scene that the web page's live region reads.
    for (std::string_view said : {"on", "off", "%d pixels %s", "down the fault plane", "up the fault plane",
                                  " The panel shows the fault plane.", " The panel shows the stereonet.",
                                  "%s, blocks %d pixels high. The right block's movement along the strike: %s; "
                                  "along the dip: %s; step %d pixels. Labels %s, bedding %s, hidden edges %s.%s",
                                  "Dip %d degrees, vertical", "Dip %d degrees towards the right block",
                                  "Dip %d degrees towards the left block", "Blocks %d pixels high",
                                  "Strike slip %s, dip slip %s", "Step %d pixels", "Labels %s", "Bedding %s",
                                  "Hidden edges %s", "View: %s", " The blocks look along the strike, %03d degrees.",
                                  " A marker bed dips %d degrees towards %03d degrees."})
        p[said] = {Font::bitmap, kNotDrawn};
    // Practice: its lines from x = 20 in the drawing viewport (the report's
    // room), the marks on two lines of 75 characters, the score in the help
    // box's 59 columns, the heading left of the dip readout; its pieces are
    // measured as the lines they make, below.
    p[" End practice ? Y/N "] = {Font::bitmap, kQuitRoom};
    p["PRACTICE    F1 Help  Esc Back"] = {Font::bitmap, kHeadingRowRoom};
    p["Move the right block: arrow keys, + and - for the step; Enter answers."] = {Font::bitmap, kReportRoom};
    p["Any key: back to setting the dip."] = {Font::bitmap, kScoreRoom};
    p[" # task  dip asked                 mark"] = {Font::bitmap, kScoreRoom};
    // A mark for a vertical plane, which no practice set has: measured by its kin.
    p["is vertical, and the program takes the right block as the hanging wall."] = {Font::bitmap, 0};
    p["Right: the plane is vertical; the program takes the right block as it."] = {Font::bitmap, kMarkRoom};
    // A diagonal slip's genetic class: measured in the report's lines, below.
    for (const std::string_view words : DiagonalClassWords()) p[words] = {Font::bitmap, 0};
    for (const auto& [english, translated] : PracticeTexts()) {
        if (!p.count(english)) p[english] = {Font::bitmap, 0};
    }
    // The full description's pieces: measured in its lines, below.
    for (const auto& [english, translated] : DescriptionTexts()) p[english] = {Font::bitmap, 0};
    // The printed worksheets' words: on paper, not drawn.
    for (const lang::catalogue::Catalogue& c : lang::catalogue::kCatalogues) {
        for (int i = 0; i < c.count; ++i) {
            if (c.entries[i].english.starts_with("worksheet\x04")) p[c.entries[i].english] = {Font::bitmap, kNotDrawn};
        }
    }
    // A learning platform's name of a packaged set: in its lists, not drawn.
    p["package\x04" "Fault practice, set $1"] = {Font::bitmap, kNotDrawn};
    return p;
}

class Fitting : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        int driver = gfx::kDriverVga, mode = gfx::kModeVgaHi;
        gfx::registerfont();
        gfx::initgraph(driver, mode, FAULTBLOCK_HERSHEY_DIR);
        ASSERT_TRUE(gfx::graphicsActive());
    }
    static void TearDownTestSuite() {
        gfx::closegraph();
        gfx::setcharset(gfx::Charset::cp437);
        lang::Choose(Language::en);
    }

    static int Width(Font font, std::string_view text) {
        switch (font) {
            case Font::bitmap: gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1); break;
            case Font::triplex3: gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 3); break;
            case Font::triplex4: gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 4); break;
            case Font::small6: gfx::settextstyle(gfx::kSmallFont, gfx::kHorizDir, 6); break;
        }
        EXPECT_EQ(gfx::graphresult(), gfx::kGrOk) << "the triplex font did not load";
        return gfx::textwidth(text);
    }

    static void Expect(std::string_view code, std::string_view what, int width, int room) {
        EXPECT_LE(width, room) << code << ": \"" << what << "\" is " << width - room << " pixels wider than its place ("
                               << room << ")";
    }

    // The name's line widths as the labels place them: on one line, else
    // broken at a soft hyphen or the first blank.
    static int NarrowestForm(std::string_view name) {
        const std::size_t soft = name.find("\xC2\xAD");
        if (soft != std::string_view::npos) {
            const std::string joined = std::string(name.substr(0, soft)) + std::string(name.substr(soft + 2));
            const int one = Width(Font::bitmap, joined);
            if (one <= kNameRoom) return one;
            return std::max(Width(Font::bitmap, std::string(name.substr(0, soft)) + "-"),
                            Width(Font::bitmap, name.substr(soft + 2)));
        }
        const int one = Width(Font::bitmap, name);
        const std::size_t blank = name.find(' ');
        if (one <= kNameRoom || blank == std::string_view::npos) return one;
        return std::max(Width(Font::bitmap, name.substr(0, blank)), Width(Font::bitmap, name.substr(blank + 1)));
    }

    // Practice's lines for the tasks of many sets, every answer and mistake.
    static void CheckPractice(std::string_view code) {
        namespace mp = model::practice;
        using lang::Tr;
        mp::Text heading;
        heading << Tr("PRACTICE  set ") << 99999 << Tr("  task ") << 10 << Tr(" of ") << 10 << Tr(": make it")
                << Tr("    F1 Help  Esc End");
        Expect(code, heading.view(), Width(Font::bitmap, heading.view()), kHeadingRowRoom);
        heading.clear();
        heading << Tr("PRACTICE  set ") << 99999 << Tr("  task ") << 10 << Tr(" of ") << 10 << Tr(": name it")
                << Tr("    Any key: go on");
        Expect(code, heading.view(), Width(Font::bitmap, heading.view()), kHeadingRowRoom);
        heading.clear();
        heading << Tr("PRACTICE  set ") << 99999 << Tr("  task ") << 10 << Tr(" of ") << 10 << Tr(": the ball")
                << Tr("    F1 Help  Esc End");
        Expect(code, heading.view(), Width(Font::bitmap, heading.view()), kHeadingRowRoom);
        mp::Text line;
        line << Tr("Practice set number (Enter: a new set): ") << "99999_";
        Expect(code, line.view(), Width(Font::bitmap, line.view()), kReportRoom);
        line.clear();
        line << Tr("Task ") << 10 << Tr("separator", ": ") << 4 << Tr(" of ") << 4 << Tr(" answers right.");
        Expect(code, line.view(), Width(Font::bitmap, line.view()), kReportRoom);
        line.clear();
        mp::FormScoreTitle(99999, mp::Score{9, 9}, line);
        Expect(code, line.view(), Width(Font::bitmap, line.view()), kScoreRoom);
        const auto checkMark = [&](const mp::Mark& mark) {
            std::array<std::string_view, 2> lines{};
            const int n = mp::SplitLines(mark.text.view(), mp::kLineWidth, lines);
            EXPECT_LE(n, 2) << code << ": the mark takes " << n << " lines: " << mark.text.view();
            for (int i = 0; i < std::min(n, 2); ++i) Expect(code, lines[i], Width(Font::bitmap, lines[i]), kMarkRoom);
        };
        ForEachBallText([&](std::string_view text, int room, bool isMark) {
            if (!isMark) return Expect(code, text, Width(Font::bitmap, text), room);
            mp::Mark mark;
            mark.text << text;
            checkMark(mark);
        });
        const std::int16_t made[][2] = {{0, 0}, {30, 0}, {-30, 0}, {0, 30}, {0, -30}, {30, 30}, {-30, -30},
                                        {30, -30}, {-30, 30}, {5, 60}, {-60, 5}, {60, -5}, {-5, -60}};
        heading.clear();
        heading << Tr("PRACTICE  set ") << 99999 << Tr("  task ") << 10 << Tr(" of ") << 10 << Tr(": separation")
                << Tr("    Any key: go on");
        Expect(code, heading.view(), Width(Font::bitmap, heading.view()), kHeadingRowRoom);
        // The ordinary sets, and the sets of slip or separation (fewer: they are all alike).
        for (int set = 1; set <= 400; ++set) {
            mp::TaskSet tasks;
            if (set <= 300) mp::GenerateSet(set, tasks);
            else mp::GenerateSeparationSet(set, tasks);
            for (const mp::Task& task : tasks) {
                mp::Outcome unanswered, right;
                right.answered = right.right = true;
                for (const mp::Outcome& o : {unanswered, right}) {
                    line.clear();
                    mp::FormScoreLine(task, o, line);
                    Expect(code, line.view(), Width(Font::bitmap, line.view()), kScoreRoom);
                }
                if (task.kind == mp::TaskKind::make) {
                    line.clear();
                    mp::FormInstruction(task, line);
                    Expect(code, line.view(), Width(Font::bitmap, line.view()), kReportRoom);
                    mp::Mark asked;  // made as asked
                    mp::MarkMade(task, task.strikeSlip, task.dipSlip, asked);
                    checkMark(asked);
                    for (const auto& m : made) {
                        mp::Mark mark;
                        mp::MarkMade(task, m[0], m[1], mark);
                        checkMark(mark);
                        line.clear();
                        mp::FormScoreLine(task, mp::MakeOutcome(task, m[0], m[1]), line);
                        Expect(code, line.view(), Width(Font::bitmap, line.view()), kScoreRoom);
                    }
                    continue;
                }
                const mp::Questions q = mp::QuestionsOf(task);
                std::array<int, 4> wrong{};  // every answer wrong: the longest score line
                for (int i = 0; i < q.count; ++i) {
                    const mp::Question question = q.items[static_cast<std::size_t>(i)];
                    mp::Text asked;
                    mp::FormQuestion(task, question, asked);
                    Expect(code, asked.view(), Width(Font::bitmap, asked.view()), kReportRoom);
                    for (int answer = 1; answer <= mp::OptionCount(question); ++answer) {
                        mp::Mark mark;
                        mp::MarkAnswer(task, question, answer, mark);
                        checkMark(mark);
                        if (answer != mp::RightAnswer(task, question)) wrong[static_cast<std::size_t>(i)] = answer;
                    }
                }
                line.clear();
                mp::FormScoreLine(task, mp::NameOutcome(task, wrong), line);
                Expect(code, line.view(), Width(Font::bitmap, line.view()), kScoreRoom);
            }
        }
    }

    // Every text of the chosen language (English too, which must fit its own places).
    // `places` as Places() gives them in English.
    static void CheckLanguage(Language language, const std::map<std::string_view, Place>& places) {
        lang::Choose(language);
        gfx::setcharset(language == Language::en ? gfx::Charset::cp437 : gfx::Charset::utf8);
        const std::string_view code = lang::CodeOf(language);
        for (const auto& [english, place] : places) {
            if (place.room <= 0) continue;
            Expect(code, lang::Translate(english), Width(place.font, lang::Translate(english)), place.room);
        }
        // Each legend line: its items (a row's wider text) at least the
        // least gap apart, from the legend's left edge to x = 630.
        for (const Legend& legend : kLegends) {
            for (const screens::Named line : {screens::Named::firstLine, screens::Named::secondLine}) {
                std::string items;
                int width = 0;
                for (const screens::KeyRow& row : legend.table) {
                    if (row.named != line) continue;
                    if (!items.empty()) width += screens::kLegendMinGap;
                    const int other = row.overturned.english.empty() ? 0 : Width(Font::bitmap, row.overturned);
                    width += std::max(Width(Font::bitmap, row.item), other);
                    (items += std::string_view(row.item)) += "  ";
                }
                Expect(code, items, width, screens::kLegendRight - legend.left);
            }
        }
        // The report's lines, each with its longest value.
        using lang::Translate;
        Expect(code, "rake line", Width(Font::bitmap, std::string(Translate("Rake of net slip: ")) + "89\xF8"), kReportRoom);
        for (const auto& m : DiagonalMovements()) {
            const model::FaultReport report = model::ReportLines(model::NameMovement(m[0], m[1], m[2]));
            for (int i = 0; i < report.count; ++i) {
                const std::string_view line = report.lines[static_cast<std::size_t>(i)].text();
                Expect(code, line, Width(Font::bitmap, line), kReportRoom);
            }
        }
        for (int k = 1; k <= 3; ++k) {
            const std::string line = std::string(Translate("According to geometrical classification  Fault is ")) +
                                     std::string(std::string_view(model::geometricClassNames[k]));
            Expect(code, line, Width(Font::bitmap, line), kReportRoom);
        }
        for (int k = 1; k <= 4; ++k) {
            const std::string line = std::string(Translate("According to genetic classification  Fault is ")) +
                                     std::string(std::string_view(model::geneticClassNames[k])) +
                                     std::string(Translate(" Fault"));
            Expect(code, line, Width(Font::bitmap, line), kReportRoom);
        }
        // The dip readout at every dip, its true dip and arrow as the program forms them.
        char readout[64];
        for (numbers::int16 dip = 12; dip <= 110; ++dip) {
            const screens::DipReadout formed = screens::FormDipReadout(dip);
            Expect(code, formed.data(), Width(Font::bitmap, formed.data()), kReadoutRoom);
        }
        for (std::string_view name : {"HANGING WALL", "FOOTWALL"})
            Expect(code, Translate(name), NarrowestForm(Translate(name)), kNameRoom);
        // The plane's row under the strike line: "towards you" from its left
        // up to the slip's start in the middle, "away" at its right end, where
        // the slip's arrow and rake may come close.
        Expect(code, Translate("towards you"), Width(Font::bitmap, Translate("towards you")), 92);
        Expect(code, Translate("away"), Width(Font::bitmap, Translate("away")), 48);
        for (const std::string_view foot : kSeparationFoot) {
            char line[128];
            std::snprintf(line, sizeof line, lang::Tr(foot).c_str(), "999.9");
            Expect(code, line, Width(Font::bitmap, line), kSeparationFootRoom);
        }
        for (const numbers::int16 direction : {0, 45, 90, 135, 180, 225, 270, 315}) {
            const scene::MarkerSetting marker{true, 80, direction};
            const screens::MarkerReadout formed = screens::FormMarkerReadout(marker);
            Expect(code, formed.data(), Width(Font::bitmap, formed.data()), kMarkerReadoutRoom);
            char line[128];
            std::snprintf(line, sizeof line, lang::Tr("dips %d%c %s").c_str(), 80, '\xF8',
                          screens::MarkerDirectionWords(direction).c_str());
            Expect(code, line, Width(Font::bitmap, line), kMarkerSettingRoom);
        }
        CheckPractice(code);
        for (const model::practice::Text& parts : PartsReadouts()) Expect(code, parts.view(), Width(Font::bitmap, parts.view()), kReportRoom);
        char counter[256];
        std::snprintf(counter, sizeof counter, screens::kCounterLine.c_str(), 255, 255);
        Expect(code, counter, Width(Font::bitmap, counter), kNoticeRoom);
        // The full description of every kind of movement at its largest, in
        // the help box's 59 columns, nothing cut.
        for (const scene::MarkerSetting& marker : kMarkers) {
            for (const int dip : kDips) {
                for (const std::int16_t strike : kSlips) {
                    for (const std::int16_t dipSlip : kSlips) {
                        const model::Description d =
                            model::DescribeFault(static_cast<std::int16_t>(dip), strike, dipSlip, language, marker);
                        EXPECT_FALSE(d.cut) << code << ": a line of this description is cut:" << Joined(d);
                        for (int i = 0; i < d.count; ++i) Expect(code, d.Line(i), Width(Font::bitmap, d.Line(i)), kDescriptionRoom);
                        // The same of a mechanism's blocks: the true directions and the rake asked.
                        const model::Description m =
                            model::DescribeFault(static_cast<std::int16_t>(dip), strike, dipSlip, language, marker, &kFocal);
                        EXPECT_FALSE(m.cut) << code << ": a line of this description is cut:" << Joined(m);
                        for (int i = 0; i < m.count; ++i) Expect(code, m.Line(i), Width(Font::bitmap, m.Line(i)), kDescriptionRoom);
                    }
                }
            }
        }
        // The list's lines made of pieces, and a wrong mechanism's reasons with the widest values.
        const std::string planes = std::string(Translate("Nodal planes: ")) + "000/90/-180" + std::string(Translate(" and ")) + "000/90/-180";
        Expect(code, planes, Width(Font::bitmap, planes), kDescriptionRoom);
        const std::string note = std::string(Translate("fault plane ")) + "000/90/-180";
        Expect(code, note, Width(Font::bitmap, note), kReportRoom);
        for (const model::MechanismProblem problem : {model::MechanismProblem::strikeRange, model::MechanismProblem::dipRange,
                                                      model::MechanismProblem::dipTooLow, model::MechanismProblem::rakeRange,
                                                      model::MechanismProblem::notThreeNumbers}) {
            // In the list the typed text stands above its reason.
            const std::string reason = model::MechanismMessage({problem, -99999999}, {}, language, "\xF8");
            Expect(code, reason, Width(Font::bitmap, reason), kDescriptionRoom);
        }
        // The help box's notices, with a long file name and reason.
        std::snprintf(readout, sizeof readout, lang::Tr("Help page %d is missing from %.*s").c_str(), 8, 15,
                      "tectoblk.de.hlp");
        Expect(code, readout, Width(Font::bitmap, readout), kNoticeRoom);
        std::snprintf(readout, sizeof readout, lang::Tr("Help page %d cannot be read: %s").c_str(), 8,
                      "Input/output error");
        Expect(code, readout, Width(Font::bitmap, readout), kNoticeRoom);
    }
};

std::map<std::string_view, std::string_view> DescriptionTexts() {
    std::map<std::string_view, std::string_view> texts;
    std::string all;
    for (const scene::MarkerSetting& marker : kMarkers) {
        for (const int dip : kDips) {
            for (const std::int16_t strike : kSlips) {
                for (const std::int16_t dipSlip : kSlips) {
                    all += Joined(model::DescribeFault(static_cast<std::int16_t>(dip), strike, dipSlip, Language::en, marker));
                    all += Joined(
                        model::DescribeFault(static_cast<std::int16_t>(dip), strike, dipSlip, Language::en, marker, &kFocal));
                }
            }
        }
    }
    for (const lang::catalogue::Catalogue& c : lang::catalogue::kCatalogues) {
        for (int i = 0; i < c.count; ++i) {
            std::string english(c.entries[i].english);
            for (char& ch : english) ch = ch == '*' ? '\xF8' : ch;  // as the description writes it
            if (all.find(english) != std::string::npos) texts[c.entries[i].english] = c.entries[i].translated;
        }
    }
    return texts;
}

std::map<std::string_view, std::string_view> PracticeTexts() {
    namespace mp = model::practice;
    std::string all = " End practice ? Y/N |PRACTICE  set |  task | of |: name it|: make it|: separation|: the ball|"
                      "    Any key: go on|    F1 Help  Esc End|Task | answers right.|Practice set number (Enter: a new set): |";
    const auto add = [&](std::string_view text) { (all += text) += "|"; };
    ForEachBallText([&](std::string_view text, int, bool) { add(text); });
    for (const mp::Text& parts : PartsReadouts()) add(parts.view());
    mp::Text line;
    mp::FormScoreTitle(1, mp::Score{1, 2}, line);
    add(line.view());
    const std::int16_t made[][2] = {{0, 0}, {30, 0}, {-30, 0}, {0, 30}, {0, -30}, {30, 30}, {-30, -30}, {30, -30},
                                    {-30, 30}, {5, 60}, {-60, 5}, {60, -5}, {-5, -60}};
    for (int set = 1; set <= 400; ++set) {
        mp::TaskSet tasks;
        if (set <= 300) mp::GenerateSet(set, tasks);
        else mp::GenerateSeparationSet(set, tasks);
        for (const mp::Task& task : tasks) {
            mp::Outcome unanswered, right;
            right.answered = right.right = true;
            for (const mp::Outcome& o : {unanswered, right}) {
                line.clear();
                mp::FormScoreLine(task, o, line);
                add(line.view());
            }
            mp::Mark mark;
            if (task.kind == mp::TaskKind::make) {
                line.clear();
                mp::FormInstruction(task, line);
                add(line.view());
                mp::MarkMade(task, task.strikeSlip, task.dipSlip, mark);
                add(mark.text.view());
                for (const auto& m : made) {
                    mp::MarkMade(task, m[0], m[1], mark);
                    add(mark.text.view());
                    line.clear();
                    mp::FormScoreLine(task, mp::MakeOutcome(task, m[0], m[1]), line);
                    add(line.view());
                }
                continue;
            }
            const mp::Questions q = mp::QuestionsOf(task);
            for (int i = 0; i < q.count; ++i) {
                const mp::Question question = q.items[static_cast<std::size_t>(i)];
                line.clear();
                mp::FormQuestion(task, question, line);
                add(line.view());
                for (int answer = 1; answer <= mp::OptionCount(question); ++answer) {
                    mp::MarkAnswer(task, question, answer, mark);
                    add(mark.text.view());
                    std::array<int, 4> given{};
                    given[static_cast<std::size_t>(i)] = answer;
                    line.clear();
                    mp::FormScoreLine(task, mp::NameOutcome(task, given), line);
                    add(line.view());
                }
            }
        }
    }
    std::map<std::string_view, std::string_view> texts;
    for (const lang::catalogue::Catalogue& c : lang::catalogue::kCatalogues) {
        for (int i = 0; i < c.count; ++i) {
            std::string_view english = c.entries[i].english;
            const std::size_t context = english.find('\x04');
            if (all.find(context == std::string_view::npos ? english : english.substr(context + 1)) != std::string::npos)
                texts[c.entries[i].english] = c.entries[i].translated;
        }
    }
    return texts;
}

TEST_F(Fitting, EveryTextOfEveryLanguageFitsItsPlace) {
    lang::Choose(Language::en);  // the places are found by their English
    const auto places = Places();
    for (int l = 0; l < lang::kLanguageCount; ++l) {
        const auto language = static_cast<Language>(l);
        SCOPED_TRACE(lang::CodeOf(language));
        // A text the catalogue knows but this test has no place for is a new
        // text whose room is to be written down here.
        const lang::catalogue::Catalogue& c = lang::catalogue::kCatalogues[l];
        for (int i = 0; i < c.count; ++i)
            EXPECT_TRUE(places.count(c.entries[i].english)) << "no place known for \"" << c.entries[i].english << "\"";
        CheckLanguage(language, places);
    }
}

// The code points of a UTF-8 text; 0xFFFD for a malformed byte.
std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < s.size();) {
        char32_t u = 0;
        out.push_back(base::utf8::Decode(s, pos, u) ? u : 0xFFFD);
    }
    return out;
}

// Whether the second table draws u with a glyph of its own: present, and not
// blank unless it is a space.
bool HasGlyph(char32_t u) {
    if (u >= 0x20 && u < 0x7F) return true;  // ASCII: the code page 437 glyphs
    for (int i = 0; i < gfx::fontdata::kUnicodeGlyphCount; ++i) {
        const auto& g = gfx::fontdata::kUnicodeGlyphs[i];
        if (g.code != u) continue;
        bool blank = true;
        for (std::uint8_t r : g.rows) blank = blank && r == 0;
        return !blank || u == 0xA0;
    }
    return false;
}

std::string Hex(char32_t u) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(u));
    return text;
}

TEST(Glyphs, EveryCharacterOfTheTranslationsAndTheHelpHasOne) {
    // Every letter the four languages use, capitals too.
    const std::string_view letters = "äöüßÄÖÜéèêëàâçîïôûùœÉÈÊËÀÂÇÎÏÔÛÙŒáíóúñ¿¡ÁÍÓÚÑ°";
    for (char32_t u : CodePoints(letters)) EXPECT_TRUE(HasGlyph(u)) << Hex(u);
    for (int l = 1; l < lang::kLanguageCount; ++l) {
        const lang::catalogue::Catalogue& c = lang::catalogue::kCatalogues[l];
        ASSERT_GT(c.count, 0) << lang::CodeOf(static_cast<Language>(l));
        for (int i = 0; i < c.count; ++i)
            for (char32_t u : CodePoints(c.entries[i].translated))
                EXPECT_TRUE(HasGlyph(u)) << Hex(u) << " in " << c.entries[i].translated;
    }
    for (const auto& entry : std::filesystem::directory_iterator(FAULTBLOCK_SOURCE_DIR "/assets/help")) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (char32_t u : CodePoints(text)) {
            if (u == '\n' || u == '\r') continue;
            EXPECT_TRUE(HasGlyph(u)) << Hex(u) << " in " << entry.path().filename();
        }
    }
}

}  // namespace
