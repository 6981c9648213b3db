/*
 * Pins down the practice from the making of a set to its score: exact texts for chosen tasks, and
 * rules checked over many sets. GenerateSet turns a set number into tasks; MarkAnswer and MarkMade
 * explain one answer, while NameOutcome and MakeOutcome keep the result that ScoreOf, the score
 * lines, the JSON records and the resume text are built from. Signs are shared throughout: a
 * positive strikeSlip takes the right block away from you, a positive dipSlip takes it down the
 * plane. Beyond a dip of 90 the right block is the footwall, so the same dipSlip gives the
 * opposite sense. The Form functions add to their Text, so one that is used again is cleared
 * first.
 */
#include "model/practice.hpp"

#include <gtest/gtest.h>

#include <string>

#include "json.hpp"
#include "model/angles.hpp"
#include "model/classify.hpp"
#include "scene/scene.hpp"

namespace model::practice {
namespace {

// A set in short: N or M (name it, make it), the dip, strikeSlip/dipSlip, @ the asked rake.
std::string Summary(int set) {
    TaskSet tasks;
    GenerateSet(set, tasks);
    std::string s;
    for (const Task& t : tasks) {
        if (!s.empty()) s += ' ';
        s += (t.kind == TaskKind::name ? 'N' : 'M') + std::to_string(t.dip) + ':' + std::to_string(t.strikeSlip) +
             '/' + std::to_string(t.dipSlip);
        // A rake of 0 means that the task asks for none, so it is left out. "M103:11/27@70" is a
        // make-it task at dip 103 with 11 units away from you, 27 down the plane and a rake of
        // about 70 asked.
        if (t.rake != 0) s += '@' + std::to_string(t.rake);
    }
    return s;
}

// An owned copy, which stays as it is when the Text behind the view is cleared.
std::string Str(std::string_view v) { return std::string(v); }

// Recorded once: the same on every platform the tests run on.
TEST(PracticeSets, AreFixedBySetNumber) {
    // A difference here means that a set number no longer stands for the same tasks, so a set
    // taken before would come back as another one.
    EXPECT_EQ(Summary(1),
              "N57:-34/0 M103:11/27@70 N47:0/-27 M110:0/-36 N74:-32/-17 M25:-33/0 N37:0/22 M60:21/0 N62:21/-24 "
              "M21:-26/-15@30");
    EXPECT_EQ(Summary(2),
              "N96:-17/35 M55:-10/0 N76:0/23 M100:11/0 N63:0/40 M37:-21/0 N53:0/23 M26:-22/-10@25 N30:32/25 "
              "M40:40/-10@15");
    // The score, resume and message tests below are built on the tasks of set 42; if this text
    // changes, their expected values change with it.
    EXPECT_EQ(Summary(42),
              "N102:36/0 M79:14/-10@35 N97:0/14 M40:-16/11@35 N51:21/0 M62:0/-14 N54:0/-23 M34:-19/38@65 N72:38/0 "
              "M34:39/16@20");
    EXPECT_EQ(Summary(99999),
              "N30:0/-29 M104:33/0 N73:34/0 M62:12/-37@70 N99:20/15 M77:20/-33@60 N62:0/-24 M65:-11/0 N56:0/-22 "
              "M50:22/18@40");
}

// Every set keeps to the ranges, and each make-it task's movement answers it.
TEST(PracticeSets, EverySetKeepsToTheRanges) {
    // Runs through every set number there is, not a sample. ASSERT stops at the first set that
    // breaks a rule, and the trace names the set and task.
    for (int set = kFirstSet; set <= kLastSet; ++set) {
        TaskSet tasks;
        GenerateSet(set, tasks);
        int overturned = 0;
        std::array<int, 4> kinds{};
        for (const Task& t : tasks) {
            SCOPED_TRACE("set " + std::to_string(set) + " task " + std::to_string(t.number));
            // Odd task numbers are name-it tasks and even ones make-it tasks.
            ASSERT_EQ(t.kind, t.number % 2 == 1 ? TaskKind::name : TaskKind::make);
            // Dips from 86 to 94 are kept out, so a generated task has no vertical or nearly
            // vertical fault.
            ASSERT_TRUE((t.dip >= 20 && t.dip <= 85) || (t.dip >= 95 && t.dip <= 110)) << t.dip;
            if (t.dip > 90) ++overturned;
            // A part is either missing or at least 10 units, and at most 40.
            for (const int16 part : {t.strikeSlip, t.dipSlip}) {
                ASSERT_TRUE(part == 0 || (std::abs(part) >= 10 && std::abs(part) <= 40)) << part;
            }
            const byte geometric = ClassesOf(t.dip, t.strikeSlip, t.dipSlip).geometric;
            ASSERT_NE(geometric, kNoFaulting);
            // The class is used directly as the index, so its values must stay within 0 to 3.
            // Place 0, no faulting, remains empty because of the assertion above.
            ++kinds[geometric];
            // Only a make-it task with both parts asks for a rake; for a pure movement the kind
            // and the sense say everything.
            const bool asksRake = t.kind == TaskKind::make && geometric == kDiagonalSlip;
            ASSERT_EQ(t.rake != 0, asksRake);
            if (asksRake) {
                ASSERT_EQ(t.rake % 5, 0);
            }
            if (t.kind == TaskKind::make) {
                // The rake asked is a multiple of 5 and the task's own movement may lie beside it:
                // 11/27 has a rake of 68 where 70 is asked. That movement must still count as
                // right, or the task could not be answered by its own solution.
                ASSERT_TRUE(MakeOutcome(t, t.strikeSlip, t.dipSlip).right);
            }
        }
        // Exactly two tasks of a set lie beyond 90 degrees, where the left block is the hanging
        // wall.
        ASSERT_EQ(overturned, 2) << set;
        ASSERT_GE(kinds[kDipSlip], 3);
        ASSERT_GE(kinds[kStrikeSlip], 3);
        // A set has ten tasks, as the recorded ones show, and 3 + 3 + 4 = 10, so the three
        // minimums together fix the exact mix.
        ASSERT_GE(kinds[kDiagonalSlip], 4);
    }
}

TEST(PracticeSets, ClockPicksASetInRange) {
    // Steps of 7 ms from 0 on, the zero clock included, sample 20 seconds.
    for (std::uint64_t ms = 0; ms < 20000; ms += 7) {
        const int set = SetFromClock(ms);
        ASSERT_GE(set, kFirstSet);
        ASSERT_LE(set, kLastSet);
    }
    // Two starts one millisecond apart get different sets here, not the same one again.
    EXPECT_NE(SetFromClock(1000), SetFromClock(1001));
}

// The practice's own classes agree with the report's at every dip.
TEST(PracticeClasses, AgreeWithTheReport) {
    // Goes over dips that GenerateSet does not use as well, 90 among them, since the classes have
    // to agree there too.
    for (int16 dip = 12; dip <= 110; ++dip) {
        for (int strike = -41; strike <= 41; strike += 3) {
            for (int dipPart = -41; dipPart <= 41; dipPart += 3) {
                const auto strikeSlip = static_cast<int16>(strike), dipSlip = static_cast<int16>(dipPart);
                // ClassifyFault gives the report's classes and ClassesOf the practice's own. A
                // change to a limit in one of them alone makes a student's mark contradict the
                // report.
                const auto [geometric, genetic] = ClassifyFault(dip, strikeSlip, dipSlip);
                const Classes c = ClassesOf(dip, strikeSlip, dipSlip);
                ASSERT_EQ(c.geometric, geometric) << dip << " " << strike << " " << dipPart;
                ASSERT_EQ(c.genetic, genetic) << dip << " " << strike << " " << dipPart;
                // The strike sense follows from the sign alone, whatever the dip: negative is
                // towards you, right slip.
                ASSERT_EQ(c.strikeSense, strike == 0 ? Sense::none : strike < 0 ? Sense::right : Sense::left);
            }
        }
    }
    // The arctangent of 1/120 is 0.48 degrees, which would round to 0, the rake of pure strike
    // slip. With both parts present the result is 1, and likewise 89 rather than 90 in the next
    // line. The sign of the parts does not count.
    EXPECT_EQ(RakeOfNetSlip(-120, 1), 1);
    EXPECT_EQ(RakeOfNetSlip(1, -120), 89);
    // Pure movements get the exact ends, 90 for dip slip and 0 for strike slip, without a division
    // by the missing part mattering.
    EXPECT_EQ(RakeOfNetSlip(0, 5), 90);
    EXPECT_EQ(RakeOfNetSlip(5, 0), 0);
}

// The last 0 is the rake, which a name-it task does not ask for.
Task NameTask(int16 dip, int16 strikeSlip, int16 dipSlip) { return {1, TaskKind::name, dip, strikeSlip, dipSlip, 0}; }

// The expected text tells by its own beginning whether the answer is right, so the tables need no
// separate flag. Searching backwards from position 0 matches only at the start.
bool SaysRight(std::string_view mark) { return mark.rfind("Right: ", 0) == 0; }

// Name it: every question, right and wrong, on both sides of 90 degrees. The
// reasons say which block is above the plane and which way each part went;
// a right answer gets its reason too.
TEST(PracticeMarking, NameIt) {
    struct Case {
        Task task;
        Question question;
        int answer;
        std::string_view mark;
    };
    // Options by number: hanging wall 1 left, 2 right; kind 1 dip slip, 2 strike slip, 3 diagonal
    // slip; dip part 1 normal, 2 reverse; strike part 1 right slip, 2 left slip. For dip 100 and
    // 0/20 the right block went down, but it is the footwall there, so the hanging wall went up
    // and the answer is 2, reverse. A dip of 90 is no generated task; it is here for the rule that
    // the right block then counts as the hanging wall.
    const Case cases[] = {
        {NameTask(60, 0, 20), Question::hangingWall, 2,
         "Right: the plane dips under the right block, which lies above it."},
        {NameTask(60, 0, 20), Question::hangingWall, 1,
         "No: the hanging wall is the block above the fault plane. Here the plane dips under the right block, so "
         "the right block is the hanging wall."},
        {NameTask(100, 0, 20), Question::hangingWall, 1,
         "Right: the plane leans over the right block; the left block lies above it."},
        {NameTask(100, 0, 20), Question::hangingWall, 2,
         "No: the hanging wall is the block above the fault plane. Here the plane leans over the right block, so "
         "the left block is the hanging wall."},
        {NameTask(90, 0, 20), Question::hangingWall, 1,
         "No: the hanging wall is the block above the fault plane. Here the plane is vertical, and the program "
         "takes the right block as the hanging wall."},
        {NameTask(90, 0, 20), Question::hangingWall, 2,
         "Right: the plane is vertical; the program takes the right block as it."},
        // The kind: each answer for each kind, and never which way the block
        // went, which the questions on the parts still ask.
        {NameTask(60, 15, -20), Question::kind, 3,
         "Right: it moved both along the strike and along the dip: DIAGONAL SLIP."},
        {NameTask(60, 15, -20), Question::kind, 1,
         "No: the right block also moved along the strike, not only along the dip: with both parts it is DIAGONAL "
         "SLIP."},
        {NameTask(60, 15, -20), Question::kind, 2,
         "No: the right block also moved along the dip, not only along the strike: with both parts it is DIAGONAL "
         "SLIP."},
        {NameTask(105, -30, 0), Question::kind, 2, "Right: it moved level, along the strike only: STRIKE SLIP."},
        {NameTask(105, -30, 0), Question::kind, 3,
         "No: the right block moved only along the strike, with no part along the dip: STRIKE SLIP."},
        // Moved level along the strike, the block is drawn lower when it came
        // towards you and higher when it went away, on either side of 90.
        {NameTask(105, -30, 0), Question::kind, 1,
         "No: the right block moved level, along the strike; the beds only look lower on the front face: STRIKE "
         "SLIP."},
        {NameTask(102, 36, 0), Question::kind, 1,
         "No: the right block moved level, along the strike; the beds only look higher on the front face: STRIKE "
         "SLIP."},
        {NameTask(40, -12, 0), Question::kind, 1,
         "No: the right block moved level, along the strike; the beds only look lower on the front face: STRIKE "
         "SLIP."},
        {NameTask(40, 12, 0), Question::kind, 1,
         "No: the right block moved level, along the strike; the beds only look higher on the front face: STRIKE "
         "SLIP."},
        {NameTask(30, 0, 25), Question::kind, 1, "Right: it moved only along the dip, not along the strike: DIP SLIP."},
        {NameTask(30, 0, 25), Question::kind, 2,
         "No: the right block moved along the dip, at right angles to the strike, not along it: DIP SLIP."},
        {NameTask(30, 0, 25), Question::kind, 3,
         "No: the right block moved only along the dip, with no part along the strike: DIP SLIP."},
        // The dip-slip part: down and up on each side of 90.
        {NameTask(60, 0, 20), Question::dipPart, 1, "Right: the hanging wall went down the plane: NORMAL."},
        {NameTask(60, 0, 20), Question::dipPart, 2,
         "No: the right block went down the plane, and it is the hanging wall: the hanging wall went down, so the "
         "dip-slip part is NORMAL."},
        {NameTask(60, 10, -20), Question::dipPart, 2, "Right: the hanging wall went up the plane: REVERSE."},
        {NameTask(60, 10, -20), Question::dipPart, 1,
         "No: the right block went up the plane, and it is the hanging wall: the hanging wall went up, so the "
         "dip-slip part is REVERSE."},
        {NameTask(100, 0, 20), Question::dipPart, 2,
         "Right: the footwall went down the plane, the hanging wall up: REVERSE."},
        {NameTask(100, 0, 20), Question::dipPart, 1,
         "No: the right block went down the plane, and it is the footwall: the hanging wall went up, so the "
         "dip-slip part is REVERSE."},
        {NameTask(110, -12, -20), Question::dipPart, 1,
         "Right: the footwall went up the plane, the hanging wall down: NORMAL."},
        {NameTask(110, -12, -20), Question::dipPart, 2,
         "No: the right block went up the plane, and it is the footwall: the hanging wall went down, so the "
         "dip-slip part is NORMAL."},
        // The strike-slip part: its sense is the same whichever side of 90.
        {NameTask(45, -20, 0), Question::strikePart, 1,
         "Right: seen from either block, the other went to the right: RIGHT SLIP."},
        {NameTask(45, -20, 0), Question::strikePart, 2,
         "No: seen from the left block, the right block moved to the right (towards you): RIGHT SLIP. From the "
         "right block, the left one went right too."},
        {NameTask(100, 20, 15), Question::strikePart, 2,
         "Right: seen from either block, the other went to the left: LEFT SLIP."},
        {NameTask(100, 20, 15), Question::strikePart, 1,
         "No: seen from the left block, the right block moved to the left (away from you): LEFT SLIP. From the "
         "right block, the left one went left too."},
    };
    for (const Case& c : cases) {
        Mark mark;
        MarkAnswer(c.task, c.question, c.answer, mark);
        EXPECT_EQ(Str(mark.text.view()), c.mark) << c.task.dip << " " << QuestionName(c.question) << " " << c.answer;
        EXPECT_EQ(mark.right, SaysRight(c.mark));
        // The text, the flag and RightAnswer must agree: the student reads the first, while the
        // others decide how the answer is counted.
        EXPECT_EQ(mark.right, c.answer == RightAnswer(c.task, c.question));
    }
}

TEST(PracticeMarking, NameItAsksByTheMovement) {
    // Joins the names of the questions in the order asked, each followed by a blank. Only the
    // first q.count items belong to the task.
    auto names = [](const Task& t) {
        std::string s;
        const Questions q = QuestionsOf(t);
        for (int i = 0; i < q.count; ++i) s += Str(QuestionName(q.items[static_cast<std::size_t>(i)])) + " ";
        return s;
    };
    // A part that did not move gets no question, for none of its options would be true; with both
    // parts the dip part comes first.
    EXPECT_EQ(names(NameTask(60, 0, 20)), "hangingWall kind dipPart ");
    EXPECT_EQ(names(NameTask(60, 20, 0)), "hangingWall kind strikePart ");
    EXPECT_EQ(names(NameTask(100, -20, 20)), "hangingWall kind dipPart strikePart ");
}

// Number 2, since make-it tasks have even numbers; the rake is 0 for a pure movement.
Task MakeTask(int16 dip, int16 strikeSlip, int16 dipSlip, int16 rake) {
    return {2, TaskKind::make, dip, strikeSlip, dipSlip, rake};
}

// Make it: the first mistake, on both sides of 90 degrees; made right, the
// fault in the report's words.
TEST(PracticeMarking, MakeIt) {
    // The task holds the movement asked for; strikeSlip and dipSlip beside it are what the student
    // made.
    struct Case {
        Task task;
        int16 strikeSlip, dipSlip;
        std::string_view instruction, mark;
    };
    const std::string_view normal = "Make a NORMAL dip-slip fault.", right = "Make a RIGHT SLIP strike-slip fault.";
    // A hex escape in C++ takes in every hex digit that follows it, so a text that goes on with a
    // digit or one of the letters a to f right after \xF8 has to be split into two literals.
    const std::string_view reverseLeft70 = "Make a fault that is REVERSE with a LEFT SLIP part, rake about 70\xF8.";
    // Only one mistake is told, the first in this order: no movement, the wrong kind, the wrong
    // sense, the rake. So 4/-8 for a dip-slip task hears about its kind although its dip part is
    // right. The size of a pure movement does not count: 12 units are as good as the task's 20.
    // For a diagonal one the rake may be off by 5 and no more: 40/7 has a rake of 10 and still
    // passes where 15 is asked.
    const Case cases[] = {
        {MakeTask(60, 0, 20, 0), 0, 12, normal, "Right: the hanging wall went down the plane: NORMAL."},
        {MakeTask(60, 0, 20, 0), 0, 0, normal,
         "No: you did not move the block. Move it with the arrow keys, then Enter."},
        {MakeTask(60, 0, 20, 0), 0, -12, normal,
         "No: you moved the right block up the plane. Here it is the hanging wall, so that makes a REVERSE fault."},
        {MakeTask(100, 0, -20, 0), 0, -8, normal, "Right: the footwall went up the plane, the hanging wall down: NORMAL."},
        {MakeTask(100, 0, -20, 0), 0, 8, normal,
         "No: you moved the right block down the plane. Here it is the footwall, so that makes a REVERSE fault."},
        {MakeTask(100, 0, -20, 0), 4, -8, normal,
         "No: you moved the right block along the strike and the dip: that is DIAGONAL SLIP, not DIP SLIP. Dip "
         "slip: Up and Down only."},
        {MakeTask(40, -20, 0, 0), -6, 0, right, "Right: seen from either block, the other went to the right: RIGHT SLIP."},
        {MakeTask(40, -20, 0, 0), 0, 6, right,
         "No: you moved the right block only up or down the plane: that is DIP SLIP, not STRIKE SLIP. Strike slip: "
         "Left and Right only."},
        {MakeTask(105, -20, 0, 0), 6, 0, right,
         "No: you moved the right block away from you: seen from the left block it went to the left, so that "
         "makes LEFT SLIP."},
        {MakeTask(35, 6, -18, 70), 6, -18, reverseLeft70, "Right: REVERSE with a LEFT SLIP part, rake 72\xF8."},
        {MakeTask(35, 6, -18, 70), 0, -18, reverseLeft70,
         "No: you moved the right block only up or down the plane: that is DIP SLIP, not DIAGONAL SLIP. Diagonal "
         "slip has both parts."},
        {MakeTask(35, 6, -18, 70), -6, -18, reverseLeft70,
         "No: you moved the right block towards you: seen from the left block it went to the right, so that makes "
         "RIGHT SLIP."},
        // 8/-18 is 66 degrees, within 5 of 70; 10/-18 is 61, and 2/-18 is 84.
        {MakeTask(35, 6, -18, 70), 8, -18, reverseLeft70, "Right: REVERSE with a LEFT SLIP part, rake 66\xF8."},
        {MakeTask(35, 6, -18, 70), 10, -18, reverseLeft70,
         "No: the rake is 61\xF8, more than 5\xF8 from 70\xF8: the slip is too flat; make the dip-slip part larger "
         "or the strike-slip part smaller."},
        {MakeTask(35, 6, -18, 70), 2, -18, reverseLeft70,
         "No: the rake is 84\xF8, more than 5\xF8 from 70\xF8: the slip is too steep; make the strike-slip part "
         "larger or the dip-slip part smaller."},
        {MakeTask(95, 20, 20, 45), 20, -20, "Make a fault that is REVERSE with a LEFT SLIP part, rake about 45\xF8.",
         "No: you moved the right block up the plane. Here it is the footwall, so that makes a NORMAL fault."},
        // The instruction names the larger part first at the rake asked; a
        // rake made within 5 degrees may name them the other way round.
        {MakeTask(50, -30, -13, 25), -30, -13, "Make a fault that is RIGHT SLIP with a REVERSE part, rake about 25\xF8.",
         "Right: RIGHT SLIP with a REVERSE part, rake 23\xF8."},
        {MakeTask(50, -21, -20, 45), -21, -20, "Make a fault that is REVERSE with a RIGHT SLIP part, rake about 45\xF8.",
         "Right: RIGHT SLIP with a REVERSE part, rake 44\xF8."},
        {MakeTask(20, 40, 12, 15), 40, 7, "Make a fault that is LEFT SLIP with a NORMAL part, rake about 15\xF8.",
         "Right: LEFT SLIP, small NORMAL part, rake 10\xF8."},
    };
    for (const Case& c : cases) {
        Text instruction;
        FormInstruction(c.task, instruction);
        EXPECT_EQ(Str(instruction.view()), c.instruction);
        Mark mark;
        MarkMade(c.task, c.strikeSlip, c.dipSlip, mark);
        EXPECT_EQ(Str(mark.text.view()), c.mark) << c.task.dip << " " << c.strikeSlip << "/" << c.dipSlip;
        EXPECT_EQ(mark.right, SaysRight(c.mark));
        // MarkMade writes what the student reads and MakeOutcome what the score counts, so both
        // must judge a movement alike.
        EXPECT_EQ(MakeOutcome(c.task, c.strikeSlip, c.dipSlip).right, mark.right);
    }
}

// Make it: the parts made so far and the step, with the senses of the
// movement, one unit as one unit; never the rake, which the task asks.
TEST(PracticeMarking, PartsReadout) {
    struct Case {
        int16 strikeSlip, dipSlip;
        int step;
        std::string_view text;
    };
    // The direction is told in words, so the numbers carry no sign, and a part of 0 has no
    // direction. The last case shows four-digit parts written out in full.
    const Case cases[] = {
        {0, 0, 2, "Strike slip: 0 units   Dip slip: 0 units   Step: 2"},
        {1, -1, 1, "Strike slip: 1 unit away from you   Dip slip: 1 unit up   Step: 1"},
        {-14, 10, 8, "Strike slip: 14 units towards you   Dip slip: 10 units down   Step: 8"},
        {-1000, 1000, 8, "Strike slip: 1000 units towards you   Dip slip: 1000 units down   Step: 8"},
    };
    for (const Case& c : cases) {
        Text readout;
        FormPartsReadout(c.strikeSlip, c.dipSlip, c.step, readout);
        EXPECT_EQ(Str(readout.view()), c.text);
    }
}

// Every mark of every set fits the two lines under the question.
TEST(PracticeMarking, EveryMarkFitsTwoLines) {
    std::array<std::string_view, 3> lines{};
    // At least one line and at most two, none wider than kLineWidth. The second is looked at only
    // when this text has one, since the array may still hold a line of the text before.
    const auto fits = [&](const Mark& mark) {
        const int n = SplitLines(mark.text.view(), kLineWidth, lines);
        return n >= 1 && n <= 2 && lines[0].size() <= kLineWidth && (n < 2 || lines[1].size() <= kLineWidth);
    };
    for (int set = kFirstSet; set <= 300; ++set) {
        TaskSet tasks;
        GenerateSet(set, tasks);
        for (const Task& t : tasks) {
            // One Mark serves all the answers of a task without being cleared: each call sets its
            // text anew, unlike the Form functions, which add to theirs.
            Mark mark;
            const Questions q = QuestionsOf(t);
            for (int i = 0; i < q.count; ++i) {
                for (int answer = 1; answer <= OptionCount(q.items[static_cast<std::size_t>(i)]); ++answer) {
                    MarkAnswer(t, q.items[static_cast<std::size_t>(i)], answer, mark);
                    ASSERT_TRUE(fits(mark)) << mark.text.view();
                }
            }
            // The 25 movements made from these values reach the different mistakes: none at all,
            // one part only, either sense, and rakes from flat (40/3) to steep (3/40). 3 is less
            // than a task ever asks for, but a student may stop there.
            for (const int16 s : {-40, -3, 0, 3, 40}) {
                for (const int16 d : {-40, -3, 0, 3, 40}) {
                    MarkMade(t, s, d, mark);
                    ASSERT_TRUE(fits(mark)) << mark.text.view();
                }
            }
        }
    }
    // "one two" is exactly 7 characters, so a line may fill the width completely; the blank at the
    // break belongs to neither line.
    EXPECT_EQ(SplitLines("one two three", 7, lines), 2);
    EXPECT_EQ(lines[0], "one two");
    EXPECT_EQ(lines[1], "three");
}

TEST(PracticeScore, LinesAndRecords) {
    TaskSet tasks;
    GenerateSet(42, tasks);
    Outcomes outcomes{};
    // Task 1 (LEFT SLIP at 102): wall and strike part wrong; task 2 made with too steep a rake.
    const std::array<int, 3> given = {2, 2, 1};
    // Task 1 is 36/0 at dip 102: the left block is the hanging wall, it is strike slip, and away
    // from you is left slip, so 1, 2, 2 would be right. Only the kind matches the answers given.
    outcomes[0] = NameOutcome(tasks[0], given);
    // The arctangent of 10/2 is 79 degrees, far from the 35 asked, while kind and senses are
    // right, so the line below gives the rake alone as the reason.
    outcomes[1] = MakeOutcome(tasks[1], 2, -10);
    outcomes[2] = NameOutcome(tasks[2], std::array<int, 3>{1, 1, 2});
    // The task's own movement: its rake is 34.5, rounded to 35.
    outcomes[3] = MakeOutcome(tasks[3], -16, 11);
    const Score score = ScoreOf(outcomes);
    // Tasks 5 to 10 keep their empty outcomes. They count neither as right nor as answered, which
    // is why the title says "2 of 4" and not "2 of 10".
    EXPECT_EQ(score.right, 2);
    EXPECT_EQ(score.answered, 4);

    Text title;
    FormScoreTitle(42, score, title);
    EXPECT_EQ(Str(title.view()), "Practice set 42: 2 of 4 right (ended early)");
    const std::string_view expected[] = {
        " 1 name 102\xF8 LEFT SLIP             No: wall strike",
        " 2 make  79\xF8 REVERSE LEFT SLIP 35\xF8 No: rake 79\xF8",
        " 3 name  97\xF8 REVERSE               right",
        " 4 make  40\xF8 NORMAL RIGHT SLIP 35\xF8 right",
        // Not answered: nothing of what it asks, for the set may be taken again.
        " 5 name                            not answered",
        " 6 make                            not answered",
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        Text line;
        FormScoreLine(tasks[i], outcomes[i], line);
        EXPECT_EQ(Str(line.view()), expected[i]);
    }
    // The heading's last column must start where the marks start. This compares positions in
    // bytes, which works as columns because the sign after the angle is a single byte.
    EXPECT_EQ(ScoreHead().find("mark"), std::string_view(expected[0]).find("No:"));

    Text record;
    // A name-it record gives the task's own movement, together with the questions asked and the
    // number chosen for each.
    FormTaskRecord(42, tasks[0], outcomes[0], record);
    EXPECT_EQ(Str(record.view()),
              "{\"practice\": {\"set\": 42, \"task\": 1, \"kind\": \"name\", \"dip\": 102, \"strikeSlip\": 36, "
              "\"dipSlip\": 0, \"asked\": [\"hangingWall\", \"kind\", \"strikePart\"], \"answers\": [2, 2, 1], "
              "\"right\": false}}");
    record.clear();
    // In a make-it record strikeSlip and dipSlip are what the student made, here 2/-10; what the
    // task wanted stands under "asked" as classes and a rake.
    FormTaskRecord(42, tasks[1], outcomes[1], record);
    EXPECT_EQ(Str(record.view()),
              "{\"practice\": {\"set\": 42, \"task\": 2, \"kind\": \"make\", \"dip\": 79, \"strikeSlip\": 2, "
              "\"dipSlip\": -10, \"asked\": {\"geometric\": 3, \"genetic\": 2, \"strikeSense\": \"left\", \"rake\": "
              "35}, \"answers\": {\"geometric\": 3, \"genetic\": 2, \"strikeSense\": \"left\", \"rake\": 79}, "
              "\"right\": false}}");
    record.clear();
    // An unmoved block is still an answer: its classes are 0 and it has neither sense nor rake.
    // The asked rake is null too, because task 6 is pure dip slip.
    FormTaskRecord(42, tasks[5], MakeOutcome(tasks[5], 0, 0), record);
    EXPECT_EQ(Str(record.view()),
              "{\"practice\": {\"set\": 42, \"task\": 6, \"kind\": \"make\", \"dip\": 62, \"strikeSlip\": 0, "
              "\"dipSlip\": 0, \"asked\": {\"geometric\": 1, \"genetic\": 2, \"strikeSense\": null, \"rake\": null}, "
              "\"answers\": {\"geometric\": 0, \"genetic\": 0, \"strikeSense\": null, \"rake\": null}, \"right\": "
              "false}}");
    record.clear();
    // For a task not answered the record leaves out the dip and the movement, so it does not give
    // the solution away.
    FormTaskRecord(42, tasks[4], outcomes[4], record);
    EXPECT_EQ(Str(record.view()), "{\"practice\": {\"set\": 42, \"task\": 5, \"kind\": \"name\", \"answered\": false}}");
    record.clear();
    // "of" counts the tasks answered, as in the title.
    FormEndRecord(42, score, record);
    EXPECT_EQ(Str(record.view()), "{\"practice\": {\"set\": 42, \"score\": 2, \"of\": 4}}");
}

// The score's lines fit the help box for every set, whatever was answered.
TEST(PracticeScore, EveryLineFitsTheBox) {
    // Every 37th set, to keep the run short while still reaching across the whole range.
    for (int set = kFirstSet; set <= kLastSet; set += 37) {
        TaskSet tasks;
        GenerateSet(set, tasks);
        for (const Task& t : tasks) {
            const Questions q = QuestionsOf(t);
            std::array<int, 4> wrong{};
            for (int i = 0; i < q.count; ++i) {
                const Question question = q.items[static_cast<std::size_t>(i)];
                // The option after the right one, going round at the end: with three options 1
                // becomes 2 and 3 becomes 1. It differs from the right answer whenever there are
                // two options or more, so every question of the task is wrong and the line has to
                // name them all.
                wrong[static_cast<std::size_t>(i)] = RightAnswer(t, question) % OptionCount(question) + 1;
            }
            for (const bool right : {false, true}) {
                // Turning the strike slip round gives the wrong sense. For a task without a strike
                // part -0 is still 0, so that movement stays right; a name-it task takes the wrong
                // answers on both rounds.
                Outcome o = t.kind == TaskKind::name
                                ? NameOutcome(t, wrong)
                                : MakeOutcome(t, static_cast<int16>(right ? t.strikeSlip : -t.strikeSlip), t.dipSlip);
                for (const bool answered : {false, true}) {
                    // Sets the flag by hand, so that the line and the record for a task not
                    // answered are tried with the rest of the outcome filled in.
                    o.answered = answered;
                    Text line;
                    FormScoreLine(t, o, line);
                    ASSERT_LE(line.view().size(), kScoreWidth) << line.view();
                    Text record;
                    FormTaskRecord(set, t, o, record);
                    // Strictly below the capacity, so a record that just fills the Text does not
                    // pass either.
                    ASSERT_LT(record.view().size(), Text::kCapacity);
                    ASSERT_NO_THROW(testing_support::JsonParser(record.view()).Parse()) << record.view();
                }
            }
        }
    }
}

}  // namespace
}  // namespace model::practice

namespace model::practice {
namespace {

// The answers of the tasks done, written and read again, take a set up with
// the same outcomes; what does not answer the set's first tasks, one by one
// as each asks, is refused whole.
TEST(PracticeResume, AnswersTakeASetUpAgain) {
    TaskSet tasks;
    GenerateSet(42, tasks);
    Outcomes given{};
    given[0] = NameOutcome(tasks[0], std::array<int, 3>{2, 2, 1});
    given[1] = MakeOutcome(tasks[1], 14, -10);
    given[2] = NameOutcome(tasks[2], std::array<int, 3>{1, 1, 2});
    // Enter without a movement: answered, but wrong. It has to come back as such, not as a task
    // still to do.
    given[3] = MakeOutcome(tasks[3], 0, 0);
    Text text;
    for (std::size_t i = 0; i < 4; ++i) {
        // FormResumeToken writes one task's answer only; the semicolon between tasks is up to the
        // caller. A name-it answer is one digit for each question, a make-it answer is its two
        // parts with a comma.
        if (i > 0) text << ";";
        FormResumeToken(tasks[i], given[i], text);
    }
    EXPECT_EQ(Str(text.view()), "221;14,-10;112;0,0");
    Outcomes taken{};
    // Returns how many tasks were taken up, counted from the first. The loop below covers the
    // whole set, so the tasks after the fourth are checked to be still unanswered.
    ASSERT_EQ(ParseResume(tasks, text.view(), taken), 4);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        EXPECT_EQ(taken[i].answered, given[i].answered) << i;
        EXPECT_EQ(taken[i].right, given[i].right) << i;
        EXPECT_EQ(taken[i].answers, given[i].answers) << i;
        EXPECT_EQ(taken[i].madeStrikeSlip, given[i].madeStrikeSlip) << i;
        EXPECT_EQ(taken[i].madeDipSlip, given[i].madeDipSlip) << i;
    }
    // Nothing answered yet is a valid state and gives 0, while -1 stands for a text that is
    // refused.
    EXPECT_EQ(ParseResume(tasks, "", taken), 0);

    // The kind of each task decides which form its part of the text must have. In the last text
    // the first ten answers all fit their tasks, so it is refused for the eleventh alone.
    const char* const refused[] = {
        "22",           // a question left out
        "2211",         // one too many
        "321",          // 3 is no answer to the hanging wall
        "221;14",       // a movement needs both parts
        "221;14,-10x",  // trailing text
        "221;a,1",      // not a number
        "221;9999,0",   // out of the blocks' bounds
        "221;14,-10;",  // an empty task
        "14,-10",       // a movement for a name-it task
        "221;14,-10;112;0,0;222;0,0;222;0,0;222;0,0;222",  // more than the set's tasks
    };
    for (const char* bad : refused) {
        // The flag is set beforehand to show that a refused text changes nothing, even where its
        // first answers were good, as in "221;14". The caller's outcomes may be replaced only once
        // the whole text has been read.
        Outcomes left{};
        left[0].answered = true;
        EXPECT_EQ(ParseResume(tasks, bad, left), -1) << bad;
        EXPECT_TRUE(left[0].answered) << bad << ": left as it was";
    }
}

// The messages for a learning platform: each question's interaction with
// the response and the right one, a make-it task's class and rake.
TEST(PracticeAnswers, MessagesForALearningPlatform) {
    TaskSet tasks;
    GenerateSet(42, tasks);
    Text out;
    // Question and answer come in singly, so a message can go out after each question. The id
    // joins the task number and the question's name; 1500 is passed through as the latency.
    FormNamedAnswerMessage(42, tasks[0], Question::hangingWall, 2, 1500, out);
    EXPECT_EQ(Str(out.view()),
              "{\"type\": \"faultblock-answer\", \"set\": 42, \"task\": 1, \"id\": \"task-1-hangingWall\", "
              "\"interaction\": \"choice\", \"response\": \"2\", \"correct\": \"1\", \"right\": false, "
              "\"latency\": 1500}");
    const Outcome made = MakeOutcome(tasks[1], 14, -10);
    out.clear();
    // The false asks for the class of the movement, the true further down for its rake: a diagonal
    // make-it task gives two interactions, each with its own id.
    FormMadeAnswerMessage(42, tasks[1], made, false, 20, out);
    EXPECT_EQ(Str(out.view()),
              "{\"type\": \"faultblock-answer\", \"set\": 42, \"task\": 2, \"id\": \"task-2-kind\", "
              "\"interaction\": \"choice\", \"response\": \"diagonal-slip-reverse-left\", \"correct\": "
              "\"diagonal-slip-reverse-left\", \"right\": true, \"latency\": 20}");
    out.clear();
    // 14/-10 has a rake of 35.5, rounded to 36; the 35 asked is within the tolerance of 5, so the
    // answer is right though the two numbers differ.
    FormMadeAnswerMessage(42, tasks[1], made, true, 20, out);
    EXPECT_EQ(Str(out.view()),
              "{\"type\": \"faultblock-answer\", \"set\": 42, \"task\": 2, \"id\": \"task-2-rake\", "
              "\"interaction\": \"numeric\", \"response\": \"36\", \"correct\": \"35\", \"tolerance\": 5, "
              "\"right\": true, \"latency\": 20}");
    out.clear();
    // Task 6 wants a pure movement up at dip 62, so the right class is reverse and names no strike
    // sense. An unmoved block answers "none".
    FormMadeAnswerMessage(42, tasks[5], MakeOutcome(tasks[5], 0, 0), false, 0, out);
    EXPECT_NE(Str(out.view()).find("\"response\": \"none\", \"correct\": \"dip-slip-reverse\", \"right\": false"),
              std::string::npos)
        << out.view();
    out.clear();
    // The answer has the same form as a resume token, so these answers joined with semicolons are
    // a text that ParseResume reads.
    FormTaskDoneMessage(42, tasks[1], made, out);
    EXPECT_EQ(Str(out.view()),
              "{\"type\": \"faultblock-task\", \"set\": 42, \"task\": 2, \"right\": true, \"answer\": \"14,-10\"}");
}

}  // namespace
}  // namespace model::practice
