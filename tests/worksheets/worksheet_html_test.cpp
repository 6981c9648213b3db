#include "lang/text.hpp"
#include "worksheets/worksheet_html.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace worksheets {
namespace {

namespace mp = model::practice;

// The pictures of a document, each <svg> element with the line under it, in order.
std::vector<std::string> Pictures(const std::string& html) {
    std::vector<std::string> pictures;
    const std::string mark = "<figure class=\"picture\">\n", end = "</figure>";
    for (std::size_t at = html.find(mark); at != std::string::npos; at = html.find(mark, at + 1)) {
        const std::size_t start = at + mark.size();
        pictures.emplace_back(std::string_view(html).substr(start, html.find(end, start) - start));
    }
    return pictures;
}

// Both documents hold the ten pictures given, the questions of each task and,
// for the answers, the right answers and the report's lines as text.
TEST(Worksheet, DocumentsHoldThePicturesQuestionsAndAnswers) {
    mp::TaskSet tasks;
    mp::GenerateSet(42, tasks);
    std::vector<std::string> svgs, pictures;
    for (int i = 0; i < mp::kTasks; ++i) {
        svgs.push_back("<svg>picture " + std::to_string(i) + "</svg>\n");
        pictures.push_back(svgs.back() + "<figcaption>How it is drawn &amp; measured</figcaption>\n");
    }
    const std::string_view report[] = {"Rake of net slip: 45\xF8", "A <geometric> & line", "third"};
    const std::string_view description[] = {"FULL DESCRIPTION OF THE FAULT"};
    Sheets sheets;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        sheets[i] = {tasks[i], svgs[i], report,
                     i == 0 ? std::span<const std::string_view>(description) : std::span<const std::string_view>(),
                     "How it is drawn & measured"};
    }
    const std::string worksheet = WorksheetHtml(42, sheets);
    const std::string answers = AnswersHtml(42, sheets);
    EXPECT_EQ(Pictures(worksheet), pictures);
    EXPECT_EQ(Pictures(answers), pictures);
    for (const std::string* html : {&worksheet, &answers}) {
        EXPECT_EQ(html->rfind("<!DOCTYPE html>", 0), 0u);
        EXPECT_NE(html->find("@media print"), std::string::npos);
        EXPECT_NE(html->find("break-after: page"), std::string::npos);
    }
    // Task 1 of set 42 is a LEFT SLIP at 102: the left block is the hanging wall.
    EXPECT_NE(worksheet.find("Which block is the hanging wall?<span class=\"options\"><span class=\"option\">1 LEFT</span> <span "
                             "class=\"option\">2 RIGHT</span> </span>"),
              std::string::npos);
    EXPECT_EQ(worksheet.find("Rake of net slip"), std::string::npos);
    EXPECT_NE(answers.find("Which block is the hanging wall? <span class=\"right\">1 LEFT</span>"), std::string::npos);
    EXPECT_NE(answers.find("Strike-slip part? <span class=\"right\">2 LEFT SLIP</span>"), std::string::npos);
    EXPECT_NE(answers.find("Rake of net slip: 45&#176;\nA &lt;geometric&gt; &amp; line\nthird\n"), std::string::npos);
    EXPECT_EQ(answers.find("FULL DESCRIPTION"), answers.rfind("FULL DESCRIPTION"));
    EXPECT_NE(answers.find("FULL DESCRIPTION"), std::string::npos);
    // Every task asks the same four questions on paper, whatever practice asks of it.
    std::size_t items = 0;
    for (std::size_t at = worksheet.find("<li>"); at != std::string::npos; at = worksheet.find("<li>", at + 1)) ++items;
    EXPECT_EQ(items, 4u * mp::kTasks);
}

// The parts of a document between each `open` and the `close` after it.
std::vector<std::string> Between(const std::string& html, std::string_view open, std::string_view close) {
    std::vector<std::string> parts;
    for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const std::size_t start = at + open.size();
        parts.push_back(html.substr(start, html.find(close, start) - start));
    }
    return parts;
}

// Sheets of a set without pictures, with the report's lines given.
Sheets SheetsOf(const mp::TaskSet& tasks, std::span<const std::string_view> report) {
    Sheets sheets;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        sheets[i].task = tasks[i];
        sheets[i].report = report;
    }
    return sheets;
}

// A question list that tells name it from make it, or a strike slip from a
// dip slip, gives the answer away: every task of 300 sets asks the same
// questions, with NONE for a missing part. The key answers NONE exactly for
// the questions practice leaves out, and practice's answer for the others.
TEST(Worksheet, EveryTaskAsksTheSameQuestionsAndTheKeyAnswersThem) {
    const std::string questions =
        "\n<li>Which block is the hanging wall?<span class=\"options\"><span class=\"option\">1 LEFT</span> <span "
        "class=\"option\">2 RIGHT</span> </span>Answer: <span class=\"blank\"></span></li>\n"
        "<li>What kind of slip?<span class=\"options\"><span class=\"option\">1 DIP SLIP</span> <span "
        "class=\"option\">2 STRIKE SLIP</span> <span class=\"option\">3 DIAGONAL SLIP</span> </span>Answer: <span "
        "class=\"blank\"></span></li>\n"
        "<li>Dip-slip part?<span class=\"options\"><span class=\"option\">1 NORMAL</span> <span "
        "class=\"option\">2 REVERSE</span> <span class=\"option\">3 NONE</span> </span>Answer: <span "
        "class=\"blank\"></span></li>\n"
        "<li>Strike-slip part?<span class=\"options\"><span class=\"option\">1 RIGHT SLIP</span> <span "
        "class=\"option\">2 LEFT SLIP</span> <span class=\"option\">3 NONE</span> </span>Answer: <span "
        "class=\"blank\"></span></li>\n";
    constexpr mp::Question kAll[] = {mp::Question::hangingWall, mp::Question::kind, mp::Question::dipPart,
                                     mp::Question::strikePart};
    for (int set = 1; set <= 300; ++set) {
        mp::TaskSet tasks;
        mp::GenerateSet(set, tasks);
        const Sheets sheets = SheetsOf(tasks, {});
        const std::string worksheet = WorksheetHtml(set, sheets), answers = AnswersHtml(set, sheets);
        const std::vector<std::string> asked = Between(worksheet, "<ol>", "</ol>");
        ASSERT_EQ(asked.size(), tasks.size());
        for (const std::string& list : asked) ASSERT_EQ(list, questions) << "set " << set;
        const std::vector<std::string> rights = Between(answers, "<span class=\"right\">", "</span>");
        ASSERT_EQ(rights.size(), 5 * tasks.size());  // four answers and the rake
        for (std::size_t t = 0; t < tasks.size(); ++t) {
            const mp::Questions practice = mp::QuestionsOf(tasks[t]);
            for (std::size_t q = 0; q < 4; ++q) {
                const auto first = practice.items.begin(), last = first + practice.count;
                const bool onScreen = std::find(first, last, kAll[q]) != last;
                const std::string right = rights[t * 5 + q];
                if (onScreen) EXPECT_EQ(right.substr(0, 1), std::to_string(mp::RightAnswer(tasks[t], kAll[q])));
                else EXPECT_EQ(right, "3 NONE") << "set " << set << " task " << t + 1 << " question " << q + 1;
            }
            EXPECT_TRUE(std::string_view(rights[t * 5 + 4]).ends_with("&#176; &#177;5&#176;")) << rights[t * 5 + 4];
        }
        EXPECT_EQ(Between(worksheet, "</span>&#176; (within 5&#176;)", "</p>").size(), tasks.size());
    }
}

// The sets of slip or separation: each task asks its own three questions,
// the key gives the right option of each, and no task asks for a rake.
TEST(Worksheet, SeparationSetsAskTheirOwnQuestionsAndTheKeyAnswersThem) {
    for (int set = 1; set <= 60; ++set) {
        mp::TaskSet tasks;
        mp::GenerateSeparationSet(set, tasks);
        const Sheets sheets = SheetsOf(tasks, {});
        const std::string worksheet = WorksheetHtml(set, sheets), answers = AnswersHtml(set, sheets);
        const std::vector<std::string> asked = Between(worksheet, "<ol>", "</ol>");
        ASSERT_EQ(asked.size(), tasks.size());
        const std::vector<std::string> rights = Between(answers, "<span class=\"right\">", "</span>");
        ASSERT_EQ(rights.size(), 3 * tasks.size()) << "set " << set;
        for (std::size_t t = 0; t < tasks.size(); ++t) {
            const mp::Questions q = mp::QuestionsOf(tasks[t]);
            for (int k = 0; k < q.count; ++k) {
                mp::Text words;
                mp::FormQuestion(tasks[t], q.items[static_cast<std::size_t>(k)], words);
                const std::string question(words.view().substr(0, words.view().find("  1 ")));
                EXPECT_NE(asked[t].find(question), std::string::npos) << "set " << set << ": " << question;
                const std::string right = rights[t * 3 + static_cast<std::size_t>(k)];
                EXPECT_EQ(right.substr(0, 1), std::to_string(mp::RightAnswer(tasks[t], q.items[static_cast<std::size_t>(k)])));
            }
        }
        EXPECT_EQ(worksheet.find("(within 5&#176;)"), std::string::npos);
        EXPECT_NE(worksheet.find("--practice " + std::to_string(set) + " --marker"), std::string::npos);
    }
}

// The pages carry the set and "page N of M" in a page-margin box: both
// documents alike, in the chosen language.
TEST(Worksheet, EveryPageIsNumbered) {
    mp::TaskSet tasks;
    mp::GenerateSet(42, tasks);
    const Sheets sheets = SheetsOf(tasks, {});
    EXPECT_NE(WorksheetHtml(42, sheets).find(
                  "@page { @bottom-center { content: \"Set 42, worksheet, page \" counter(page) \" of \" counter(pages) ; } }"),
              std::string::npos);
    EXPECT_NE(AnswersHtml(42, sheets).find(
                  "@page { @bottom-center { content: \"Set 42, answers, page \" counter(page) \" of \" counter(pages) ; } }"),
              std::string::npos);
}

class Translated : public ::testing::Test {
protected:
    void TearDown() override { lang::Choose(lang::Language::en); }
};

// The text a reader sees: outside the tags, the style but its last rule
// (the footer) left out.
std::string Readable(const std::string& html) {
    std::string text;
    const std::size_t style = html.find("<style>");
    const std::size_t footer = html.rfind("@page", html.find("</style>"));
    bool inTag = false;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (i == style) i = footer;
        if (html[i] == '<') inTag = true;
        if (!inTag) text += html[i];
        if (html[i] == '>') inTag = false;
    }
    return text;
}

// A class takes its worksheet in its language: no English sentence of the
// sheets is left in German, French or Spanish, the translation's UTF-8 is
// kept, and the report's code page 437 degree sign is still a degree sign.
TEST_F(Translated, SheetsHoldNoEnglishSentence) {
    constexpr std::string_view kEnglish[] = {
        "Fault practice", "In each picture", "Answer each question", "On screen, practice set", "these questions",
        "Which block is the hanging wall?", "What kind of slip?", "Dip-slip part?", "Strike-slip part?", "NONE",
        "Answer:", "Date:", "Rake:", "(within", "towards the", "vertical", "Task ", ": dip ", "worksheet, page",
        "answers, page", ": answers", "RIGHT SLIP", "LEFT SLIP", "REVERSE", "LEFT", "RIGHT"};
    struct Case {
        lang::Language language;
        std::string_view code, heading;
    };
    const Case cases[] = {{lang::Language::de, "de", "Übung zu Verwerfungen, Satz 42"},
                          {lang::Language::fr, "fr", "Exercices sur les failles, série 42"},
                          {lang::Language::es, "es", "Práctica de fallas, serie 42"}};
    mp::TaskSet tasks;
    mp::GenerateSet(42, tasks);
    const std::string_view report[] = {"Schr\xC3\xA4g 36\xF8"};
    for (const Case& c : cases) {
        lang::Choose(c.language);
        const Sheets sheets = SheetsOf(tasks, report);
        for (const std::string& html : {WorksheetHtml(42, sheets), AnswersHtml(42, sheets)}) {
            EXPECT_NE(html.find("<html lang=\"" + std::string(c.code) + "\">"), std::string::npos) << c.code;
            const std::string text = Readable(html);
            EXPECT_NE(text.find(c.heading), std::string::npos) << c.code;
            for (const std::string_view english : kEnglish)
                EXPECT_EQ(text.find(english), std::string::npos) << c.code << ": \"" << english << "\" in\n" << text;
        }
        EXPECT_NE(AnswersHtml(42, sheets).find("Schr\xC3\xA4g 36&#176;"), std::string::npos) << c.code;
    }
}

}  // namespace
}  // namespace worksheets
