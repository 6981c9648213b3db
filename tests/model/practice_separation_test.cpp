// Slip-or-separation tasks: every question of a few hundred tasks marked
// against the separations worked out here in plain long double, both the
// right answer and a wrong one, and no mark that answers a question still to come.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "lang/language.hpp"
#include "model/practice.hpp"

namespace model::practice {
namespace {

// Radians in one degree, in long double so that rounding stays far below the limits SenseByHand
// compares with.
constexpr long double kDegree = 3.141592653589793238462643383279502884L / 180;

// The first question's option for the task's view: 1 left (normal), 2 right (reverse), 3 none.
int SenseByHand(const Task& t, int strikeSlip, int dipSlip) {
    // Unit normal of the marker plane as east, north, up: a flat bed gives 0, 0, 1, and one
    // dipping 45 degrees to the north gives 0, 0.707, 0.707.
    const long double sb = std::sin(t.marker.dip * kDegree), cb = std::cos(t.marker.dip * kDegree);
    const long double n[3] = {sb * std::sin(t.marker.dipDirection * kDegree), sb * std::cos(t.marker.dipDirection * kDegree), cb};
    // The fault strikes north and dips east, so one unit down its trace is cos(dip) east and
    // sin(dip) down; hence the minus before the third term below.
    const long double sf = std::sin(t.dip * kDegree), cf = std::cos(t.dip * kDegree);
    // The right block's slip: strikeSlip north, dipSlip down the trace (east and down).
    const long double moved = n[0] * dipSlip * cf + n[1] * strikeSlip - n[2] * dipSlip * sf;
    // The normal's share of the line the separation is read along: the strike in view 3, otherwise
    // the fault's trace. Dividing the movement across the marker by it gives the distance on that
    // line. For the bed dipping 45 degrees north, a strike slip of 10 gives 7.07 / 0.707 = 10,
    // option 1.
    const long double along = t.view == 3 ? n[1] : n[0] * cf - n[2] * sf;
    // A marker parallel to that line shows no separation along it; this has to be settled before
    // the division.
    if (std::fabs(along) < 1e-12L) return 3;
    const long double separation = moved / along;
    if (std::fabs(separation) < 0.05L) return 3;
    return separation > 0 ? 1 : 2;  // the right block (the hanging wall: dips are 30..80) north, or down
}

// A movement with one part only, signed as in Task: strike positive is left slip, dip positive is
// down the plane.
struct Pure {
    int strike, dip;
};
// Down is normal here because the right block is the hanging wall at these dips. Text that is none
// of the first three names is read as left slip.
Pure PureOf(std::string_view option, int amount) {
    if (option == "NORMAL SLIP") return {0, amount};
    if (option == "REVERSE SLIP") return {0, -amount};
    if (option == "RIGHT SLIP") return {-amount, 0};
    return {amount, 0};
}

// After this declaration a plain Question in this namespace finds the function, and the enum only
// in front of "::". That is why the loop below takes its question as auto.
std::string Question(const Task& t, Question q) {
    Text text;
    FormQuestion(t, q, text);
    return std::string(text.view());
}

TEST(PracticeSeparation, EveryQuestionMarkedAsTheGeometryHasIt) {
    // The question texts are searched for English words below.
    lang::Choose(lang::Language::en);
    for (int set = 1; set <= 40; ++set) {
        TaskSet all;
        GenerateSeparationSet(set, all);
        TaskSet again;
        GenerateSeparationSet(set, again);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Task& t = all[i];
            const std::string label = "set " + std::to_string(set) + " task " + std::to_string(t.number);
            ASSERT_EQ(t.kind, TaskKind::separation) << label;
            EXPECT_EQ(t.view, i % 2 == 0 ? 3 : 4) << label;
            // Holds only when exactly one part is zero: 0/0 fails, and so do two nonzero parts.
            EXPECT_EQ(t.strikeSlip == 0, t.dipSlip != 0) << label << ": a pure movement";
            EXPECT_EQ(t.marker.dip, again[i].marker.dip) << label << ": the same set every time";
            const Questions q = QuestionsOf(t);
            ASSERT_EQ(q.count, 3) << label;
            // The movement offered: three apart, the one shown among them.
            const std::set<int> offered(t.offered.begin(), t.offered.end());
            EXPECT_EQ(offered.size(), 3u) << label;

            const int shown = SenseByHand(t, t.strikeSlip, t.dipSlip);
            EXPECT_NE(shown, 3) << label << ": the view shows a separation";
            const int amount = std::abs(t.askedStrikeSlip) + std::abs(t.askedDipSlip);
            const std::string couldBe = Question(t, Question::couldBe);
            int asked = 0;
            for (const std::string_view word : {"normal slip", "reverse slip", "right slip", "left slip"}) {
                if (couldBe.find(word) != std::string::npos) {
                    const std::string option = std::string(word == "normal slip" ? "NORMAL" : word == "reverse slip" ? "REVERSE"
                                                                                       : word == "right slip"  ? "RIGHT"
                                                                                                               : "LEFT") +
                                               " SLIP";
                    const Pure p = PureOf(option, amount);
                    // 1 if a pure slip of the kind named would show the same sense of separation
                    // as the picture, 2 if not; 0 is left when no name was found.
                    asked = SenseByHand(t, p.strike, p.dip) == shown ? 1 : 2;
                }
            }
            ASSERT_NE(asked, 0) << label << ": " << couldBe;
            // The movement that made it, from the question's own options.
            const std::string movementQuestion = Question(t, Question::movement);
            int made = 0;
            for (int k = 1; k <= 3; ++k) {
                // An option reads as two blanks, its digit, one blank and its words, so the words
                // start 4 after the match. They run to the next pair of blanks, or to the end of
                // the text for the last option.
                const std::size_t at = movementQuestion.find("  " + std::to_string(k) + " ");
                ASSERT_NE(at, std::string::npos) << label;
                const std::size_t end = movementQuestion.find("  ", at + 4);
                const std::string option = movementQuestion.substr(at + 4, end == std::string::npos ? std::string::npos : end - at - 4);
                const Pure p = PureOf(option, std::abs(t.strikeSlip) + std::abs(t.dipSlip));
                if (p.strike == t.strikeSlip && p.dip == t.dipSlip) made = k;
            }
            ASSERT_NE(made, 0) << label << ": " << movementQuestion;
            const int right[3] = {shown, asked, made};
            for (int k = 0; k < 3; ++k) {
                const auto question = q.items[static_cast<std::size_t>(k)];
                EXPECT_EQ(RightAnswer(t, question), right[k]) << label << " question " << k + 1;
                const int wrong = right[k] == 1 ? 2 : 1;
                for (const int answer : {right[k], wrong}) {
                    Mark mark;
                    MarkAnswer(t, question, answer, mark);
                    EXPECT_EQ(mark.right, answer == right[k]) << label;
                    EXPECT_EQ(mark.text.view().substr(0, answer == right[k] ? 7 : 4), answer == right[k] ? "Right: " : "No: ")
                        << label;
                    std::array<std::string_view, 3> lines{};
                    EXPECT_LE(SplitLines(mark.text.view(), kLineWidth, lines), 2) << label << ": " << mark.text.view();
                    // The first two marks do not name the movement the third asks for,
                    // unless the second question named it itself.
                    if (k < 2) {
                        for (const std::string_view word : {"normal slip", "reverse slip", "right slip", "left slip"}) {
                            const bool named = mark.text.view().find(word) != std::string_view::npos;
                            if (named && k == 0) ADD_FAILURE() << label << ": " << mark.text.view();
                            if (named && k == 1) {
                                EXPECT_NE(couldBe.find(word), std::string::npos) << label << ": " << mark.text.view();
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace model::practice
