// Practice sets: the questions, the make-it instruction and check, and the
// outcomes. The marks' reasons are in practice_marks.cpp, the score lines in
// practice_score.cpp.
#include "model/practice.hpp"

#include "lang/text.hpp"
#include "model/angles.hpp"
#include "model/classify.hpp"
#include "model/naming.hpp"
#include "model/practice_words.hpp"

namespace model::practice {

namespace words {

// A dip beyond kVertical marks the plane as overturned, which makes the left block the hanging
// wall instead of the right one.
Geometry GeometryOf(int16 dip, int16 strikeSlip, int16 dipSlip) { return {dip > kVertical, dip, strikeSlip, dipSlip}; }
MovementName NameOf(const Geometry& g) { return NameMovement(g.dip, g.strikeSlip, g.dipSlip); }
// False for a reverse slip and also for a movement without a dip-slip part, so it tells the two
// senses apart only once a dip-slip part is known to be there.
bool HangingWallDown(const Geometry& g) { return NameOf(g).dip == DipSense::normal; }

// The dip slip is tested first, so no movement at all (0, 0) comes out as Slip::strike; a caller
// that may meet it has to catch it beforehand, as FirstMistake does through kNoFaulting.
Slip SlipOf(int16 strikeSlip, int16 dipSlip) {
    if (dipSlip == 0) return Slip::strike;
    if (strikeSlip == 0) return Slip::dip;
    return Slip::diagonal;
}
Slip SlipOf(const Task& task) { return SlipOf(task.strikeSlip, task.dipSlip); }
bool HasDipPart(const Task& task) { return task.dipSlip != 0; }
bool HasStrikePart(const Task& task) { return task.strikeSlip != 0; }

// The order of the tests carries the meaning. Stillness comes first, or it would be reported as a
// wrong kind; once the kinds agree, both movements have the same parts and their senses can be
// compared one by one. Lengths are not compared: for a task of 20 units down, 5 units down is no
// mistake.
Mistake FirstMistake(const Task& task, int16 strikeSlip, int16 dipSlip) {
    const Classes asked = ClassesOf(task.dip, task.strikeSlip, task.dipSlip);
    const Classes made = ClassesOf(task.dip, strikeSlip, dipSlip);
    if (made.geometric == kNoFaulting) return Mistake::still;
    if (made.geometric != asked.geometric) return Mistake::kind;
    // The genetic class stands for the dip sense only when there is a dip-slip part. In a pure
    // strike slip it holds right or left, so without the guard a movement of -12 for a task of 12
    // would be reported as dipPart instead of strikePart.
    if (HasDipPart(task) && made.genetic != asked.genetic) return Mistake::dipPart;
    if (made.strikeSense != asked.strikeSense) return Mistake::strikePart;
    // A task rake of 0 means that none was asked for. The rake runs 0..90 and carries no sense, so
    // it is compared only after the senses agree; a difference of exactly kRakeTolerance either
    // way still passes.
    if (task.rake != 0) {
        const int off = RakeOfNetSlip(strikeSlip, dipSlip) - task.rake;
        if (off > kRakeTolerance || off < -kRakeTolerance) return Mistake::rake;
    }
    return Mistake::none;
}

// To a column: in a translation's UTF-8 a character's continuation bytes
// take no column.
std::size_t Columns(std::string_view text) {
    // English text counts one column per byte, which spares the scan.
    if (lang::Chosen() == lang::Language::en) return text.size();
    std::size_t columns = 0;
    // Continuation bytes have the form 10xxxxxx: a two-byte letter such as C3 A9 adds 1 for its
    // first byte and 0 for its second.
    for (const char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return columns;
}

}  // namespace words

namespace {

using words::Columns;
using words::FirstMistake;
using words::Geometry;
using words::GeometryOf;
using words::HangingWallDown;
using words::HasDipPart;
using words::HasStrikePart;
using words::kDegree;
using words::Mistake;
using words::NameOf;
using words::Slip;
using words::SlipOf;

}  // namespace

// The genetic class of a diagonal slip tells only its dip sense, so the strike sense is carried
// beside it; without it, two diagonal slips of opposite strike senses would compare equal.
Classes ClassesOf(int16 dip, int16 strikeSlip, int16 dipSlip) {
    const MovementName name = NameMovement(dip, strikeSlip, dipSlip);
    Classes c;
    c.geometric = name.geometric;
    c.genetic = name.genetic;
    switch (name.strike) {
        case StrikeSense::none: c.strikeSense = Sense::none; break;
        case StrikeSense::right: c.strikeSense = Sense::right; break;
        case StrikeSense::left: c.strikeSense = Sense::left; break;
    }
    return c;
}

// The order here is also the order of the digits in Outcome::answers. A pure slip gets three
// questions and a diagonal one four, which fills items exactly; a fifth question would need both
// arrays enlarged.
Questions QuestionsOf(const Task& task) {
    Questions q;
    if (task.kind == TaskKind::separation) {
        for (const Question each : {Question::separation, Question::couldBe, Question::movement}) {
            q.items[static_cast<std::size_t>(q.count++)] = each;
        }
        return q;
    }
    q.items[static_cast<std::size_t>(q.count++)] = Question::hangingWall;
    q.items[static_cast<std::size_t>(q.count++)] = Question::kind;
    if (HasDipPart(task)) q.items[static_cast<std::size_t>(q.count++)] = Question::dipPart;
    if (HasStrikePart(task)) q.items[static_cast<std::size_t>(q.count++)] = Question::strikePart;
    return q;
}

// TRANSLATORS: the digits are the keys that answer: keep them as they are.
std::string_view QuestionText(Question question) {
    switch (question) {
        case Question::hangingWall: return lang::Tr("Which block is the hanging wall?  1 LEFT  2 RIGHT");
        case Question::kind: return lang::Tr("What kind of slip?  1 DIP SLIP  2 STRIKE SLIP  3 DIAGONAL SLIP");
        case Question::dipPart: return lang::Tr("Dip-slip part?  1 NORMAL  2 REVERSE");
        case Question::strikePart: return lang::Tr("Strike-slip part?  1 RIGHT SLIP  2 LEFT SLIP");
        case Question::separation:
        case Question::couldBe:
        case Question::movement: return {};  // their words come from the task: FormQuestion
    }
    return {};
}

// These names bypass lang::Tr, so records read the same whatever language is chosen.
std::string_view QuestionName(Question question) {
    switch (question) {
        case Question::hangingWall: return "hangingWall";
        case Question::kind: return "kind";
        case Question::dipPart: return "dipPart";
        case Question::strikePart: return "strikePart";
        case Question::separation: return "separation";
        case Question::couldBe: return "couldBe";
        case Question::movement: return "movement";
    }
    return {};
}

int OptionCount(Question question) {
    return question == Question::kind || question == Question::separation || question == Question::movement ? 3 : 2;
}

// The digits follow the order of the options in QuestionText, so reordering the options there
// means changing the answers here.
int RightAnswer(const Task& task, Question question) {
    const Geometry g = GeometryOf(task.dip, task.strikeSlip, task.dipSlip);
    switch (question) {
        case Question::hangingWall: return g.overturned ? 1 : 2;
        // The class code itself serves as the digit, which relies on the codes running as the
        // options do: dip slip 1, strike slip 2, diagonal slip 3.
        case Question::kind: return ClassesOf(task.dip, task.strikeSlip, task.dipSlip).geometric;
        case Question::dipPart: return HangingWallDown(g) ? 1 : 2;
        case Question::strikePart: return NameOf(g).strike == StrikeSense::right ? 1 : 2;
        case Question::separation:
        case Question::couldBe:
        case Question::movement: return words::SeparationRightAnswer(task, question);
    }
    return 0;
}

void FormInstruction(const Task& task, Text& out) {
    const Classes c = ClassesOf(task.dip, task.strikeSlip, task.dipSlip);
    const bool normal = c.genetic == kNormal, right = c.strikeSense == Sense::right;
    switch (SlipOf(task)) {
        case Slip::dip:
            out << (normal ? lang::Tr("Make a NORMAL dip-slip fault.") : lang::Tr("Make a REVERSE dip-slip fault."));
            break;
        case Slip::strike:
            out << (right ? lang::Tr("Make a RIGHT SLIP strike-slip fault.") : lang::Tr("Make a LEFT SLIP strike-slip fault."));
            break;
        // The movement is in whole units, so its own rake can miss the one asked. With 45 asked
        // and a movement at 44, the dip-slip part is still named first, because NameAtRake decides
        // by the 45.
        case Slip::diagonal: {
            // Named at the rake asked, the larger part first, as the report will name it.
            const MovementName name = NameAtRake(NameMovement(task.dip, task.strikeSlip, task.dipSlip), task.rake);
            // TRANSLATORS: the report's words of a diagonal slip follow, then ", rake about " and the rake asked.
            out << lang::Tr("Make a fault that is ") << ClassWords(name) << lang::Tr(", rake about ") << task.rake << kDegree
                << ".";
            break;
        }
    }
}

// Size and direction are written apart: -1 along the strike reads "1 unit towards you", and 0
// reads "0 units" with no direction.
void FormPartsReadout(int16 strikeSlip, int16 dipSlip, int step, Text& out) {
    const auto units = [&out](int count) {
        out << count << (count == 1 ? lang::Tr("readout", " unit") : lang::Tr("readout", " units"));
    };
    out << lang::Tr("readout", "Strike slip: ");
    units(strikeSlip < 0 ? -strikeSlip : strikeSlip);
    if (strikeSlip != 0) out << (strikeSlip > 0 ? lang::Tr("readout", " away from you") : lang::Tr("readout", " towards you"));
    out << lang::Tr("readout", "   Dip slip: ");
    units(dipSlip < 0 ? -dipSlip : dipSlip);
    if (dipSlip != 0) out << (dipSlip > 0 ? lang::Tr("readout", " down") : lang::Tr("readout", " up"));
    out << lang::Tr("readout", "   Step: ") << step;
}

// The lines are views into text, which must outlive them. Lines beyond the span are counted but
// not stored, which is how a caller learns that the text did not fit. The width must be at least
// 1, since each round has to take something off the text.
int SplitLines(std::string_view text, std::size_t width, std::span<std::string_view> lines) {
    int count = 0;
    while (!text.empty()) {
        // width characters: in a translation's UTF-8, the bytes up to the one after them.
        std::size_t limit = 0;
        // Stops at the first byte of the character after the last one that fits, or at the end of
        // the text. Continuation bytes are stepped over without counting, so limit never falls
        // inside a character.
        for (std::size_t columns = 0; limit < text.size() && columns <= width; ++limit) {
            if (Columns(text.substr(limit, 1)) == 1 && columns++ == width) break;
        }
        std::size_t cut = text.size();
        if (limit < text.size()) {
            // The search includes limit itself, so a word that fills the line exactly stays whole:
            // "Right slip" at width 5 has its blank at 5 and splits into "Right" and "slip".
            cut = text.rfind(' ', limit);
            // A word longer than the line is cut at the width; a blank found only at 0 is treated
            // alike, as breaking there would give an empty line.
            if (cut == std::string_view::npos || cut == 0) cut = limit;
        }
        if (static_cast<std::size_t>(count) < lines.size()) lines[static_cast<std::size_t>(count)] = text.substr(0, cut);
        ++count;
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    return count;
}

// Answers are matched to the questions by position, and one wrong answer makes the whole task
// wrong. Digits beyond the last question are ignored.
Outcome NameOutcome(const Task& task, std::span<const int> answers) {
    Outcome o;
    o.answered = true;
    o.right = true;
    const Questions q = QuestionsOf(task);
    for (int i = 0; i < q.count; ++i) {
        // A missing answer is kept as 0, which is no option's digit, as these start at 1.
        const int given = i < static_cast<int>(answers.size()) ? answers[static_cast<std::size_t>(i)] : 0;
        o.answers[static_cast<std::size_t>(i)] = given;
        if (given != RightAnswer(task, q.items[static_cast<std::size_t>(i)])) o.right = false;
    }
    return o;
}

// The verdict comes from FirstMistake, so any movement with the asked classes, and the asked rake
// within tolerance, is right; the movement itself is kept as made, not replaced by the task's own.
Outcome MakeOutcome(const Task& task, int16 strikeSlip, int16 dipSlip) {
    Outcome o;
    o.answered = true;
    o.madeStrikeSlip = strikeSlip;
    o.madeDipSlip = dipSlip;
    o.right = FirstMistake(task, strikeSlip, dipSlip) == Mistake::none;
    return o;
}

}  // namespace model::practice
