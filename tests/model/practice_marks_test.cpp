// Practice's marks over many sets, in every language: none gives away what a
// question still to come in its task asks, a right answer's reason takes one
// line, and what a reason says of the picture is what the picture shows.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lang/language.hpp"
#include "lang/text.hpp"
#include "model/block_geometry.hpp"
#include "model/naming.hpp"
#include "model/practice.hpp"
#include "model/projection.hpp"

namespace model::practice {
namespace {

constexpr int kSets = 400;

// Chooses a language for as long as it lasts; English again after it, a failed assertion too.
struct InLanguage {
    explicit InLanguage(int l) { lang::Choose(static_cast<lang::Language>(l)); }
    ~InLanguage() { lang::Choose(lang::Language::en); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
};

// The option words of a question as the question shows them: "1 NORMAL  2 REVERSE".
std::vector<std::string> OptionWords(Question question) {
    const std::string_view text = QuestionText(question);
    std::vector<std::string> words;
    for (std::size_t at = text.find("  "); at != std::string_view::npos;) {
        const std::size_t start = at + 2;
        at = text.find("  ", start);
        const std::string_view option = text.substr(start, at == std::string_view::npos ? text.npos : at - start);
        if (option.size() > 2) words.emplace_back(option.substr(2));
    }
    return words;
}

// The words that give a question's answer away: its options, and the ways
// that decide them (up or down the plane; towards or away from you).
std::vector<std::string> GivingAway(Question question) {
    std::vector<std::string> words = OptionWords(question);
    switch (question) {
        case Question::hangingWall:
        case Question::kind: break;
        case Question::dipPart:
            words.emplace_back(lang::Translate("up the plane"));
            words.emplace_back(lang::Translate("down the plane"));
            break;
        case Question::strikePart:
            words.emplace_back(lang::Translate("towards you"));
            words.emplace_back(lang::Translate("away from you"));
            break;
        case Question::separation:
        case Question::couldBe:
        case Question::movement: break;  // a slip-or-separation task's words are its own: below
    }
    return words;
}

// ASCII letters alike in either case; a translation's other bytes as they are.
bool Holds(std::string_view text, std::string_view word) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < word.size() && lower(text[i + k]) == lower(word[k])) ++k;
        if (k == word.size()) return true;
    }
    return false;
}

TEST(PracticeMarks, NoMarkAnswersAQuestionStillToCome) {
    int marks = 0;
    for (int l = 0; l < lang::kLanguageCount; ++l) {
        const InLanguage language(l);
        SCOPED_TRACE(lang::CodeOf(static_cast<lang::Language>(l)));
        for (int set = kFirstSet; set <= kSets; ++set) {
            TaskSet tasks;
            GenerateSet(set, tasks);
            for (const Task& t : tasks) {
                const Questions q = QuestionsOf(t);
                for (int i = 0; i < q.count; ++i) {
                    const Question asked = q.items[static_cast<std::size_t>(i)];
                    for (int answer = 1; answer <= OptionCount(asked); ++answer) {
                        Mark mark;
                        MarkAnswer(t, asked, answer, mark);
                        ++marks;
                        for (int j = i + 1; j < q.count; ++j) {
                            const Question later = q.items[static_cast<std::size_t>(j)];
                            for (const std::string& word : GivingAway(later)) {
                                ASSERT_FALSE(Holds(mark.text.view(), word))
                                    << "set " << set << " task " << t.number << ", " << QuestionName(asked) << " "
                                    << answer << ": \"" << mark.text.view() << "\" says \"" << word << "\", which answers "
                                    << QuestionName(later);
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(marks, kSets * 5 * 8);
}

// A right answer's reason, named or made, takes one line in every language;
// a wrong one at most two.
TEST(PracticeMarks, RightOnOneLineWrongOnTwo) {
    std::array<std::string_view, 3> lines{};
    const auto count = [&](const Mark& mark) { return SplitLines(mark.text.view(), kLineWidth, lines); };
    for (int l = 0; l < lang::kLanguageCount; ++l) {
        const InLanguage language(l);
        SCOPED_TRACE(lang::CodeOf(static_cast<lang::Language>(l)));
        for (int set = kFirstSet; set <= kSets; ++set) {
            TaskSet tasks;
            GenerateSet(set, tasks);
            for (const Task& t : tasks) {
                Mark mark;
                const Questions q = QuestionsOf(t);
                for (int i = 0; i < q.count; ++i) {
                    const Question question = q.items[static_cast<std::size_t>(i)];
                    for (int answer = 1; answer <= OptionCount(question); ++answer) {
                        MarkAnswer(t, question, answer, mark);
                        ASSERT_LE(count(mark), mark.right ? 1 : 2) << mark.text.view();
                    }
                }
                // Made as asked, and with the other senses of the same parts.
                for (const int flip : {1, -1}) {
                    MarkMade(t, t.strikeSlip, static_cast<int16>(flip * t.dipSlip), mark);
                    ASSERT_LE(count(mark), mark.right ? 1 : 2) << mark.text.view();
                    MarkMade(t, static_cast<int16>(flip * t.strikeSlip), t.dipSlip, mark);
                    ASSERT_LE(count(mark), mark.right ? 1 : 2) << mark.text.view();
                }
            }
        }
    }
}

// "The beds only look higher (or lower) on the front face": the picture's
// strike line, at every block size, takes a block moved away from you up the
// screen and one moved towards you down it, whatever the dip; the reason says
// so for both senses on both sides of 90 degrees.
TEST(PracticeMarks, BedsLookAsThePictureDrawsThem) {
    for (int16 height = 10; height <= 250; ++height) {
        const scene::BlockDimensions dims = BlockSize(height, height);
        const Real angle = StrikeLineAngle(static_cast<int16>(25 + height), 150, dims);
        for (const int16 amount : {int16{10}, int16{-10}, int16{36}, int16{-36}}) {
            int16 x = 0, y = 0;
            ProjectSlip(angle, amount, x, y);
            EXPECT_EQ(y < 0, DrawnHigher(amount)) << height << " " << amount;
            EXPECT_NE(y, 0) << height << " " << amount;
        }
    }
    for (const int16 dip : {int16{20}, int16{60}, int16{85}, int16{95}, int16{110}}) {
        for (const int16 strikeSlip : {int16{-25}, int16{25}}) {
            Mark mark;
            MarkAnswer(Task{1, TaskKind::name, dip, strikeSlip, 0, 0}, Question::kind, kDipSlip, mark);
            const std::string_view text = mark.text.view();
            EXPECT_EQ(text.find(strikeSlip > 0 ? "look higher" : "look lower") != std::string_view::npos, true)
                << dip << " " << strikeSlip << ": " << text;
        }
    }
}

// Ended early, the score screen and the page's message carry nothing of the
// tasks not answered: a student who reads them learns no answer to take the
// set again with.
TEST(PracticeMarks, TasksNotAnsweredKeepTheirAnswers) {
    for (int set = kFirstSet; set <= kLastSet; set += 97) {
        TaskSet tasks;
        GenerateSet(set, tasks);
        Outcomes outcomes{};
        outcomes[0] = NameOutcome(tasks[0], std::array<int, 4>{1, 1, 1, 1});
        for (std::size_t i = 1; i < tasks.size(); ++i) {
            Text line;
            FormScoreLine(tasks[i], outcomes[i], line);
            std::string expected = (tasks[i].number < 10 ? " " : "") + std::to_string(tasks[i].number) +
                                   std::string(RowOf(tasks[i].kind).scoreWord);
            expected.resize(35, ' ');
            ASSERT_EQ(std::string(line.view()), expected + "not answered") << set;
        }
        LongText message;
        FormScoreMessage(set, tasks, outcomes, message);
        const std::string text(message.view());
        EXPECT_NE(text.find("\"task\": 1,"), std::string::npos) << text;
        EXPECT_EQ(text.find("\"task\": 2,"), std::string::npos) << text;
        EXPECT_EQ(text.find("\"of\": 1,"), text.find("\"of\"")) << text;
    }
}

// French sets a no-break space (U+00A0, the font's blank, never a place to
// break a line) before ":", ";", "?" and "!". A sentence the code puts
// together from pieces keeps it only if every piece and every separator comes
// from the catalogue: a colon written in the code shows as "Série 42: ".
std::string_view BareBefore(std::string_view text) {
    constexpr std::string_view kNoBreak = "\u00A0";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::string_view(":;?!").find(text[i]) == std::string_view::npos) continue;
        if (i < kNoBreak.size() || text.substr(i - kNoBreak.size(), kNoBreak.size()) != kNoBreak) {
            return text.substr(i >= 8 ? i - 8 : 0, 12);
        }
    }
    return {};
}

TEST(PracticeMarks, FrenchKeepsItsNoBreakSpaceBeforeEveryColon) {
    const InLanguage language(static_cast<int>(lang::Language::fr));
    int texts = 0;
    const auto check = [&](std::string_view text, int set, int task) {
        ++texts;
        EXPECT_EQ(BareBefore(text), "") << "set " << set << " task " << task << ": " << text;
    };
    // Nearly every way to go wrong in a make-it task: nothing, one part, the other, both, either sense.
    constexpr int16 kMoves[][2] = {{0, 0}, {30, 0}, {-30, 0}, {0, 30}, {0, -30}, {30, 30}, {-30, -30}, {30, -30}, {-30, 30}};
    for (int set = kFirstSet; set <= kSets; ++set) {
        TaskSet tasks;
        GenerateSet(set, tasks);
        Outcomes outcomes{};
        for (const Task& t : tasks) {
            Text line;
            line << lang::Tr("Task ") << t.number << lang::Tr("separator", ": ") << RowOf(t.kind).heading;
            check(line.view(), set, t.number);
            Mark mark;
            const Questions q = QuestionsOf(t);
            std::array<int, 4> answers{};
            for (int i = 0; i < q.count; ++i) {
                const Question question = q.items[static_cast<std::size_t>(i)];
                check(QuestionText(question), set, t.number);
                for (int answer = 1; answer <= OptionCount(question); ++answer) {
                    MarkAnswer(t, question, answer, mark);
                    check(mark.text.view(), set, t.number);
                }
                answers[static_cast<std::size_t>(i)] = 1;
            }
            Outcome& outcome = outcomes[static_cast<std::size_t>(t.number - 1)];
            if (t.kind == TaskKind::make) {
                line.clear();
                FormInstruction(t, line);
                check(line.view(), set, t.number);
                for (const auto& move : kMoves) {
                    MarkMade(t, move[0], move[1], mark);
                    check(mark.text.view(), set, t.number);
                }
                MarkMade(t, t.strikeSlip, t.dipSlip, mark);
                check(mark.text.view(), set, t.number);
                outcome = MakeOutcome(t, kMoves[set % 9][0], kMoves[set % 9][1]);
            } else {
                outcome = NameOutcome(t, std::span(answers).first(static_cast<std::size_t>(q.count)));
            }
            line.clear();
            FormScoreLine(t, outcome, line);
            check(line.view(), set, t.number);
        }
        Text title;
        FormScoreTitle(set, ScoreOf(outcomes), title);
        check(title.view(), set, 0);
    }
    EXPECT_GT(texts, kSets * 10 * 4);
}

}  // namespace
}  // namespace model::practice
